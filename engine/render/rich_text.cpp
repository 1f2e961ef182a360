/*
 * Turns label text with tags into lines of styled runs, and breaks such lines again to fit a
 * width. The parser scans the text once and keeps a stack of open tags, from which it works out
 * the style again after each tag it accepts. The wrapping step takes those lines, cuts each run
 * into pieces and measures them through the caller's callback, so it needs no knowledge of fonts.
 * Stripping runs the same parser and joins the run texts, so both agree on what counts as a tag.
 * No state is kept between calls.
 */
#include "engine/render/rich_text.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Style {
  std::optional<Color> color;
  float size = 0;
  bool bold = false, italic = false;
};

enum class TagKind { Color, Size, Bold, Italic };

struct OpenTag {
  TagKind kind;
  Color color;
  float size = 0;
};

// The style is what the innermost open tag of each kind says.
Style StyleOf(const std::vector<OpenTag>& stack) {
  // The stack runs from outermost to innermost, so later entries overwrite earlier ones. In
  // <size=20><size=30> the size is 30, and it returns to 20 once the inner tag is erased.
  Style s;
  for (const OpenTag& t : stack) {
    switch (t.kind) {
      case TagKind::Color: s.color = t.color; break;
      case TagKind::Size: s.size = t.size; break;
      case TagKind::Bold: s.bold = true; break;
      case TagKind::Italic: s.italic = true; break;
    }
  }
  return s;
}

std::optional<float> ParseSize(std::string_view v) {
  float out = 0;
  // The whole value must be used up: "1.5" is accepted, while "12px" stops early and is refused.
  // Zero is refused too, since a size of 0 means the label's own size.
  auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (ec != std::errc() || ptr != v.data() + v.size() || out <= 0) return std::nullopt;
  return out;
}

std::optional<TagKind> KindOf(std::string_view name) {
  if (name == "color") return TagKind::Color;
  if (name == "size") return TagKind::Size;
  if (name == "b") return TagKind::Bold;
  if (name == "i") return TagKind::Italic;
  return std::nullopt;
}

// Applies `tag` ("<...>") to the open-tag stack; false when it is not a tag we understand.
bool ApplyTag(std::string_view tag, std::vector<OpenTag>& stack) {
  // The tag must come with both brackets, or the length subtraction would wrap. "<>" leaves an
  // empty body, which ends in false.
  std::string_view body = tag.substr(1, tag.size() - 2);
  if (!body.empty() && body[0] == '/') {
    auto kind = KindOf(body.substr(1));
    if (!kind) return false;
    // Searches from the innermost tag outwards and erases the match even when it is not on top, so
    // badly nested tags work: <b><i></b> leaves only the italic open.
    for (size_t i = stack.size(); i-- > 0;) {
      if (stack[i].kind != *kind) continue;
      stack.erase(stack.begin() + static_cast<long>(i));
      return true;
    }
    return false;  // nothing of that kind is open: shown as written
  }
  if (body == "b" || body == "i") {
    stack.push_back({*KindOf(body), {}, 0});
    return true;
  }
  size_t eq = body.find('=');
  if (eq == std::string_view::npos) return false;
  std::string_view name = body.substr(0, eq), value = body.substr(eq + 1);
  // Strips one matching pair of quotes. The length check keeps a single quote character from
  // serving as both ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (name == "color") {
    auto c = ParseColorValue(value);
    if (!c) return false;
    stack.push_back({TagKind::Color, *c, 0});
    return true;
  }
  if (name == "size") {
    auto sz = ParseSize(value);
    if (!sz) return false;
    stack.push_back({TagKind::Size, {}, *sz});
    return true;
  }
  return false;
}

}  // namespace

std::optional<Color> ParseColorValue(std::string_view v) {
  if (!v.empty() && v[0] == '#') {
    std::string_view hex = v.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1 because six digits fill only the first three channels: "#ff8000" gives 1,
    // 128/255, 0 and 1.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
      int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      ch[i] = (hi * 16 + lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
  }
  struct Named { std::string_view name; Color c; };
  static constexpr Named kNames[] = {
      {"red", {1, 0, 0, 1}},          {"green", {0, 0.5f, 0, 1}},     {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},        {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.65f, 0, 1}},   {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"cyan", {0, 1, 1, 1}},         {"magenta", {1, 0, 1, 1}},      {"lime", {0, 1, 0, 1}},
  };
  for (auto& n : kNames)
    if (n.name == v) return n.c;
  return std::nullopt;
}

std::vector<TextLine> ParseRichText(std::string_view text, bool rich) {
  // Starting with one line keeps back() valid in emit, and makes empty text one line without runs.
  std::vector<TextLine> lines(1);
  Style style;
  std::vector<OpenTag> stack;
  auto emit = [&](std::string_view piece) {
    if (piece.empty()) return;
    auto& runs = lines.back().runs;
    if (!runs.empty()) {
      TextRun& last = runs.back();
      // Joins text whose style did not really change: "a<b></b>b" becomes the single run "ab".
      if (last.color == style.color && last.size == style.size && last.bold == style.bold && last.italic == style.italic) {
        last.text.append(piece);
        return;
      }
    }
    runs.push_back({std::string(piece), style.color, style.size, style.bold, style.italic});
  };
  size_t i = 0, start = 0;
  while (i < text.size()) {
    char ch = text[i];
    // Only the line ends here; the tag stack and style carry on. A final '\n' leaves an empty last
    // line.
    if (ch == '\n') {
      emit(text.substr(start, i - start));
      lines.emplace_back();
      start = ++i;
      continue;
    }
    if (rich && ch == '<') {
      size_t close = text.find('>', i);
      size_t nextOpen = text.find('<', i + 1);
      // A '<' met before the closing '>' means this one is plain text: in "a < b <b>c" the first
      // is literal and the second starts a tag.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
        std::string_view tag = text.substr(i, close - i + 1);
        std::vector<OpenTag> next = stack;
        if (ApplyTag(tag, next)) {
          emit(text.substr(start, i - start));  // the text before the tag keeps the old style
          stack = std::move(next);
          style = StyleOf(stack);
          i = close + 1;
          start = i;
          continue;
        }
      }
    }
    // A refused '<' also lands here. As start has not moved, it stays in the pending text and is
    // shown as written.
    ++i;
  }
  emit(text.substr(start));
  return lines;
}

namespace {

// The text split where a line may break: each piece is a word with the spaces after it, or one
// wide character.
std::vector<std::string_view> BreakPieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t start = 0, i = 0;
  auto cut = [&](size_t end) {
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end;
  };
  while (i < text.size()) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    // ASCII and two-byte characters stay below this value and build up into words. The first cut
    // ends any word before the wide character, and the clamp keeps a sequence truncated at the end
    // within the text.
    if (ch >= 0xE0) {  // a character of three or four bytes stands alone
      const size_t len = ch >= 0xF0 ? 4 : 3;
      cut(i);
      i = std::min(text.size(), i + len);
      cut(i);
      continue;
    }
    ++i;
    // Cuts after the last space of a group, so "a  b" gives "a  " and "b".
    if (ch == ' ' && (i == text.size() || text[i] != ' ')) cut(i);
  }
  cut(text.size());
  return pieces;
}

std::string_view WithoutTrailingSpaces(std::string_view piece) {
  while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
  return piece;
}

void Append(TextLine& line, const TextRun& style, std::string_view piece) {
  if (!line.runs.empty()) {
    TextRun& last = line.runs.back();
    if (last.color == style.color && last.size == style.size && last.bold == style.bold && last.italic == style.italic) {
      last.text.append(piece);
      return;
    }
  }
  TextRun run = style;
  run.text = std::string(piece);
  line.runs.push_back(std::move(run));
}

}  // namespace

std::vector<TextLine> WrapLines(const std::vector<TextLine>& lines, float maxWidth, const RunWidth& width) {
  std::vector<TextLine> out;
  for (const TextLine& line : lines) {
    // Each input line opens an output line, even without runs, so blank lines survive.
    out.emplace_back();
    float x = 0;
    for (const TextRun& run : line.runs) {
      for (std::string_view piece : BreakPieces(run.text)) {
        // Trailing spaces do not count towards the fit but do advance x. At one unit a character
        // and a width of 5, "ab cd ef" keeps "cd" on the first line (3 + 2 = 5), then breaks
        // before "ef" (6 + 2 = 8).
        const float word = width(run, WithoutTrailingSpaces(piece));
        // Without the x > 0 test, a word wider than the line would leave an empty line before it.
        if (x > 0 && x + word > maxWidth) {
          out.emplace_back();
          x = 0;
        }
        Append(out.back(), run, piece);
        x += width(run, piece);
      }
    }
  }
  return out;
}

std::string NarrowLatinPunctuation(std::string_view text) {
  struct Narrow {
    std::string_view wide, plain;
  };
  static constexpr Narrow kNarrow[] = {{"\u2018", "'"}, {"\u2019", "'"}, {"\u201C", "\""}, {"\u201D", "\""},
                                       {"\u2026", "..."}};
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const Narrow* hit = nullptr;
    for (const Narrow& n : kNarrow)
      if (text.substr(i, n.wide.size()) == n.wide) hit = &n;
    if (!hit) {
      out += text[i++];
      continue;
    }
    const size_t after = i + hit->wide.size();
    // Every byte of a multi-byte UTF-8 character is 0x80 or more, so one neighbouring byte settles
    // each side. Spaces and digits count as Latin here; the ends of the text do not.
    const bool latinBefore = i > 0 && static_cast<unsigned char>(text[i - 1]) < 0x80;
    const bool latinAfter = after < text.size() && static_cast<unsigned char>(text[after]) < 0x80;
    out += latinBefore || latinAfter ? hit->plain : hit->wide;
    i = after;
  }
  return out;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  auto lines = ParseRichText(text, true);
  for (size_t l = 0; l < lines.size(); ++l) {
    if (l) out.push_back('\n');
    for (auto& r : lines[l].runs) out += r.text;
  }
  return out;
}

}  // namespace engine
