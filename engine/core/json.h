#pragma once
// JSON for the whole game: nlohmann-json with objects kept in insertion order,
// so saved records keep their field order. 64-bit integers are read exactly.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json_fwd.h"

namespace engine {

// How deep a content file may nest its lists and objects. The shipped files stay under 20; a
// deeper one is refused before anything walks it, as copying, printing and building a tree all
// recurse once per level.
inline constexpr int kMaxContentNesting = 64;

// Parses `text`, comments allowed when `comments`. Nullopt, with the reason in `error`, when it is
// malformed or nests deeper than `maxNesting` levels (the parse itself never recurses).
std::optional<Json> ParseJsonText(std::string_view text, std::string& error, int maxNesting = kMaxContentNesting,
                                  bool comments = true);
}  // namespace engine
