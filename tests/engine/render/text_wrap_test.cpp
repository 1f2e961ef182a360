#include "engine/render/text_wrap.h"

#include <gtest/gtest.h>

namespace {

// One unit per character (code point), like a fixed-width font.
float Chars(std::string_view s) {
  float n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

TEST(TextWrapTest, BreaksAtSpacesThenBetweenCharactersAndKeepsGivenBreaks) {
  struct Case {
    const char* text;
    float width;
    const char* wrapped;
  };
  const Case cases[] = {
      {"They don't know me", 10, "They don't\nknow me"},
      {"short", 10, "short"},
      {"abcdefghijkl", 5, "abcde\nfghij\nkl"},
      {"一二三四五六七", 3, "一二三\n四五六\n七"},
      {"one\ntwo three", 5, "one\ntwo\nthree"},
      {"a    b", 3, "a\nb"},
      {"", 4, ""},
      {"anything", 0, "anything"},  // no width: left alone
  };
  for (const Case& c : cases) EXPECT_EQ(engine::WrapText(c.text, c.width, Chars), c.wrapped) << c.text;
}

}  // namespace
