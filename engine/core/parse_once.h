#pragma once
// Content files are read again for every battle (its scene, the scene's parts, templates,
// figures). A file whose text is unchanged since it was last parsed is served from the parsed
// form kept for the run; a changed text is parsed again, and a failed parse is not kept.
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace engine {

namespace parse_once_detail {

// `Text` is a std::string or a std::shared_ptr<const std::string>: a shared text that is the
// very one kept needs no comparing.
template <class T, class Parse, class Text>
std::shared_ptr<const T> ParseOnce(const std::string& key, const Text& text, Parse&& parse) {
  constexpr bool kShared = !std::is_same_v<Text, std::string>;
  struct Parsed {
    std::shared_ptr<const std::string> text;
    std::shared_ptr<const T> value;
  };
  static std::mutex lock;
  static std::unordered_map<std::string, Parsed> parsed;
  const std::string& plain = [&]() -> const std::string& {
    if constexpr (kShared) return *text;
    else return text;
  }();
  {
    std::lock_guard<std::mutex> hold(lock);
    if (auto it = parsed.find(key); it != parsed.end()) {
      bool same = false;
      if constexpr (kShared) same = it->second.text == text;
      if (same || *it->second.text == plain) return it->second.value;
    }
  }
  std::shared_ptr<const T> value = parse(plain);
  if (!value) return nullptr;
  std::shared_ptr<const std::string> kept;
  if constexpr (kShared) kept = text;
  else kept = std::make_shared<const std::string>(text);
  std::lock_guard<std::mutex> hold(lock);
  parsed[key] = Parsed{std::move(kept), value};
  return value;
}

}  // namespace parse_once_detail

// `parse(text)` gives a std::shared_ptr<const T>, nullptr when the text does not parse. Each
// call site keeps its own files (by `key`, a path or a name).
template <class T, class Parse>
std::shared_ptr<const T> ParseOnce(const std::string& key, const std::string& text, Parse&& parse) {
  return parse_once_detail::ParseOnce<T>(key, text, std::forward<Parse>(parse));
}
// The same for a shared text (see Resources::ReadFileShared).
template <class T, class Parse>
std::shared_ptr<const T> ParseOnce(const std::string& key, const std::shared_ptr<const std::string>& text, Parse&& parse) {
  return parse_once_detail::ParseOnce<T>(key, text, std::forward<Parse>(parse));
}

}  // namespace engine
