/*
 * Checks line breaking without a font: text passes through ParseRichText and then WrapLines, which
 * is given a measuring function that counts bytes. Plain flattens the resulting lines to strings
 * for comparison. The cases settle where breaks fall, what becomes of spaces and newlines, and
 * that a colour outlives a break.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/rich_text.h"

namespace {

using engine::TextLine;

// Every byte one unit wide, so widths read as character counts.
float Chars(const engine::TextRun&, std::string_view piece) { return static_cast<float>(piece.size()); }

std::vector<std::string> Plain(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const TextLine& l : lines) {
    std::string s;
    for (const auto& r : l.runs) s += r.text;
    out.push_back(s);
  }
  return out;
}

TEST(TextWrap, LinesBreakBeforeTheWordThatWouldCrossTheWidth) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // At width 7, "one two " measures 8 yet fits, because only its last space is over. The 11-wide
  // "unbreakable" stays whole at width 5, and a newline ends its line without appearing in it.
  const Case cases[] = {
      {"one two three", 100, {"one two three"}},
      {"one two three", 8, {"one two ", "three"}},
      {"one two three", 7, {"one two ", "three"}},  // the trailing space may hang over
      {"one two three", 3, {"one ", "two ", "three"}},
      {"unbreakable word", 5, {"unbreakable ", "word"}},
      {"first\nsecond line here", 8, {"first", "second ", "line ", "here"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Plain(engine::WrapLines(engine::ParseRichText(c.text), c.width, Chars)), c.lines);
  }
}

TEST(TextWrap, StylesCarryOverABreakAndWideCharactersBreakAnywhere) {
  auto lines = engine::WrapLines(engine::ParseRichText("aa <color=#ff0000>bb cc</color> dd"), 6, Chars);
  ASSERT_EQ(Plain(lines), (std::vector<std::string>{"aa bb ", "cc dd"}));
  // The second line holds the coloured "cc" and the plain " dd" as separate runs.
  ASSERT_EQ(lines[1].runs.size(), 2u);
  EXPECT_EQ(lines[1].runs[0].text, "cc");
  EXPECT_TRUE(lines[1].runs[0].color.has_value());
  EXPECT_FALSE(lines[1].runs[1].color.has_value());
  // Three characters of three bytes each: two fit in six units.
  EXPECT_EQ(Plain(engine::WrapLines(engine::ParseRichText("训练营"), 6, Chars)),
            (std::vector<std::string>{"训练", "营"}));
}

}  // namespace
