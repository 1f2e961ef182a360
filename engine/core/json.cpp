#include "engine/core/json.h"

namespace engine {

std::optional<Json> ParseJsonText(std::string_view text, std::string& error, int maxNesting, bool comments) {
  bool tooDeep = false;
  // The callback sees each list and object open at its depth (0 for the top); one past the limit
  // is dropped unbuilt, and so is all under it.
  Json::parser_callback_t limit = [&tooDeep, maxNesting](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) && depth >= maxNesting) {
      tooDeep = true;
      return false;
    }
    return true;
  };
  try {
    Json json = Json::parse(text, limit, true, comments);
    if (tooDeep) {
      error = "nested deeper than " + std::to_string(maxNesting) + " levels";
      return std::nullopt;
    }
    return json;
  } catch (const Json::exception& e) {
    error = std::string("malformed JSON: ") + e.what();
    return std::nullopt;
  }
}

}  // namespace engine
