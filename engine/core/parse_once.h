#pragma once
// Content files are read again for every battle (its scene, the scene's parts, templates,
// figures). A file whose text is unchanged since it was last parsed is served from the parsed
// form kept for the run; a changed text is parsed again, and a failed parse is not kept.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

// `parse(text)` gives a std::shared_ptr<const T>, nullptr when the text does not parse. Each
// call site keeps its own files (by `key`, a path or a name).
template <class T, class Parse>
std::shared_ptr<const T> ParseOnce(const std::string& key, const std::string& text, Parse&& parse) {
  struct Parsed {
    std::string text;
    std::shared_ptr<const T> value;
  };
  static std::mutex lock;
  static std::unordered_map<std::string, Parsed> parsed;
  {
    std::lock_guard<std::mutex> hold(lock);
    if (auto it = parsed.find(key); it != parsed.end() && it->second.text == text) return it->second.value;
  }
  std::shared_ptr<const T> value = parse(text);
  if (!value) return nullptr;
  std::lock_guard<std::mutex> hold(lock);
  parsed[key] = Parsed{text, value};
  return value;
}

}  // namespace engine
