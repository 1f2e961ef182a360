#include "engine/render/text_wrap.h"

#include <vector>

namespace engine {

namespace {

// Byte length of the UTF-8 character starting with `lead`.
size_t CharLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

void WrapLine(std::string_view line, float maxWidth, const std::function<float(std::string_view)>& width, std::string& out) {
  std::string current;
  auto flush = [&] {
    out += current;
    out += '\n';
    current.clear();
  };
  size_t i = 0;
  while (i < line.size()) {
    // The next word with the spaces before it.
    size_t end = i;
    while (end < line.size() && line[end] == ' ') ++end;
    while (end < line.size() && line[end] != ' ') end += CharLength(static_cast<unsigned char>(line[end]));
    std::string_view word = line.substr(i, end - i);
    if (width(current + std::string(word)) <= maxWidth) {
      current += word;
      i = end;
      continue;
    }
    if (!current.empty()) {
      flush();
      while (i < line.size() && line[i] == ' ') ++i;  // a broken line does not start with spaces
      continue;
    }
    // A word wider than a line: as many characters as fit (at least one).
    size_t take = 0;
    while (take < word.size()) {
      const size_t next = take + CharLength(static_cast<unsigned char>(word[take]));
      if (take > 0 && width(word.substr(0, next)) > maxWidth) break;
      take = next;
    }
    current.assign(word.substr(0, take));
    i += take;
    if (i < line.size()) flush();
  }
  out += current;
}

}  // namespace

std::string WrapText(std::string_view text, float maxWidth, const std::function<float(std::string_view)>& width) {
  if (maxWidth <= 0) return std::string(text);
  std::string out;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    WrapLine(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start), maxWidth, width, out);
    if (nl == std::string_view::npos) break;
    out += '\n';
    start = nl + 1;
  }
  return out;
}

}  // namespace engine
