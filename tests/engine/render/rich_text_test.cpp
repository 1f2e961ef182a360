/*
 * Checks how marked up text becomes lines of runs, each run carrying its text, an optional colour
 * and a size where 0 means no size tag applies. Tags change the state for the text after them,
 * newlines start a new line without resetting it, and anything not recognised as a tag stays in
 * the text. Stripping, colour values and punctuation narrowing are checked on their own.
 */
#include "engine/render/rich_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RichText, ColourAndSizeTagsSplitRuns) {
  auto lines = ParseRichText("Gold Reward <color=#26961B>{0}</color> / h");
  ASSERT_EQ(lines.size(), 1u);
  auto& runs = lines[0].runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "Gold Reward ");
  EXPECT_FALSE(runs[0].color);
  // The placeholder is ordinary text to the parser and comes through unchanged.
  EXPECT_EQ(runs[1].text, "{0}");
  ASSERT_TRUE(runs[1].color);
  EXPECT_NEAR(runs[1].color->r, 0x26 / 255.0f, 1e-6);
  EXPECT_NEAR(runs[1].color->g, 0x96 / 255.0f, 1e-6);
  EXPECT_NEAR(runs[1].color->b, 0x1B / 255.0f, 1e-6);
  EXPECT_EQ(runs[2].text, " / h");
  EXPECT_FALSE(runs[2].color);
}

TEST(RichText, NewlinesSplitLinesAndTagsCarryAcross) {
  auto lines = ParseRichText("Ogre\n<size=32>unlocked</size>");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].runs[0].text, "Ogre");
  EXPECT_EQ(lines[0].runs[0].size, 0);
  EXPECT_EQ(lines[1].runs[0].text, "unlocked");
  EXPECT_EQ(lines[1].runs[0].size, 32);

  // A colour opened on one line still holds on the next.
  auto open = ParseRichText("<color=#E04E02>3\n / 5");
  ASSERT_EQ(open.size(), 2u);
  ASSERT_TRUE(open[1].runs[0].color);
  EXPECT_NEAR(open[1].runs[0].color->r, 0xE0 / 255.0f, 1e-6);
}

// Colour and size are tracked separately: closing the colour leaves size 48 in force for the
// fourth run, and closing the size brings the last run back to 0.
TEST(RichText, NestedTagsCloseInnermostOfTheirKind) {
  auto lines = ParseRichText("Active Troops<size=48> (<color=#ff0000>3</color> / 5)</size>!");
  auto& r = lines[0].runs;
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].text, "Active Troops");
  EXPECT_EQ(r[1].text, " (");
  EXPECT_EQ(r[1].size, 48);
  EXPECT_EQ(r[2].text, "3");
  EXPECT_EQ(r[2].size, 48);
  EXPECT_TRUE(r[2].color);
  EXPECT_EQ(r[3].text, " / 5)");
  EXPECT_EQ(r[3].size, 48);
  EXPECT_FALSE(r[3].color);
  EXPECT_EQ(r[4].text, "!");
  EXPECT_EQ(r[4].size, 0);
}

// A tag is removed only if both its name and its value are understood. Named colours work, and
// bold and italic tags vanish from the shown text, while an unknown name or a bad value leaves the
// tag visible.
TEST(RichText, WhatIsNotATagIsShownAsWritten) {
  struct Case { const char* in; const char* shown; };
  const Case cases[] = {
      {"a < b", "a < b"},
      {"<color=#12>x</color>", "<color=#12>x</color>"},  // bad colour: shown, and its close has nothing open
      {"</size>x", "</size>x"},                          // close with nothing open
      {"<size=abc>x", "<size=abc>x"},
      {"<blink>x</blink>", "<blink>x</blink>"},
      {"<color=red>x</color>", "x"},
      {"<b><i>x</i></b>", "x"},
      {"加载完成", "加载完成"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StripRichText(c.in), c.shown) << c.in;
}

// With the second argument false nothing is parsed, so the markup stays in a single run.
TEST(RichText, PlainModeKeepsTags) {
  auto lines = ParseRichText("<color=#ff0000>x</color>", false);
  ASSERT_EQ(lines[0].runs.size(), 1u);
  EXPECT_EQ(lines[0].runs[0].text, "<color=#ff0000>x</color>");
}

TEST(RichText, ColourValues) {
  EXPECT_EQ(ParseColorValue("#ffffff"), Color(1, 1, 1, 1));
  // Eight digits carry alpha in the last pair: 0x80 is 128, giving 128 / 255. The three digit
  // short form is refused below.
  EXPECT_EQ(ParseColorValue("#00000080")->a, 128 / 255.0f);
  EXPECT_FALSE(ParseColorValue("#gg0000"));
  EXPECT_FALSE(ParseColorValue("#fff"));
  EXPECT_FALSE(ParseColorValue("nocolour"));
}

// The CJK font draws curly punctuation full width: in Latin text it becomes its ASCII form.
TEST(RichText, CurlyPunctuationTouchingLatinTextTurnsPlain) {
  const struct {
    const char *in, *out;
  } cases[] = {{"let\u2019s see", "let's see"},
               {"\u2018Run\u2019", "'Run'"},
               {"\u201CGo!\u201D", "\"Go!\""},
               {"any more\u2026 the troll", "any more... the troll"},
               {"\u4f60\u201C\u597d\u201D\u2026", "\u4f60\u201C\u597d\u201D\u2026"},  // beside CJK: kept
               {"\u2019", "\u2019"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(NarrowLatinPunctuation(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace engine
