#pragma once
// Rich text as the game's labels write it: <color=#rrggbb> (or #rrggbbaa, or a colour name),
// <size=N>, <b> and <i>, each closed by its </tag>, nested freely. A tag that is not understood,
// or a closing tag with nothing open, is shown as written; a tag left open runs to the end.
// Lines break at '\n'.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct TextRun {
  std::string text;            // never holds '\n'
  std::optional<Color> color;  // none: the label's own colour
  float size = 0;              // 0: the label's own size
  bool bold = false, italic = false;
  bool operator==(const TextRun&) const = default;
};

struct TextLine {
  std::vector<TextRun> runs;
};

// Splits `text` into lines of runs. With rich false every character is literal.
std::vector<TextLine> ParseRichText(std::string_view text, bool rich = true);
// Breaks every line wider than maxWidth before a word that would cross it (after a space, or
// at any character of three or more UTF-8 bytes, which covers CJK text written without spaces).
// A word wider than the whole line stands on a line of its own. `width` measures a run's piece
// of text as it would be drawn. Styles carry over the breaks.
using RunWidth = std::function<float(const TextRun& style, std::string_view piece)>;
std::vector<TextLine> WrapLines(const std::vector<TextLine>& lines, float maxWidth, const RunWidth& width);
// Curly quotes, apostrophes and the ellipsis as plain ASCII wherever they touch Latin text: the
// game's font is a CJK one, which draws them full width ("don’t" came out as "don ’ t"). Beside
// CJK characters they are kept.
std::string NarrowLatinPunctuation(std::string_view text);
// The text without its tags (what a player reads).
std::string StripRichText(std::string_view text);
// "#rrggbb", "#rrggbbaa" or a colour name (red, green, blue, white, black, yellow, ...).
std::optional<Color> ParseColorValue(std::string_view value);

}  // namespace engine
