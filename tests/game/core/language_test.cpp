// The text table: key=text lines from the language file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/core/language.h"

using engine::Log::Capture;

namespace {

// Checks the static text table, which is filled either by a loader at first use or on a change of
// location, or directly from a given text. A lookup that finds nothing returns the key itself, so
// the tests recognise a missing entry by getting its key back. As the table is shared by the whole
// process, the fixture resets it before and after each test. ServeFile replaces the disk with a
// fixed text and notes which paths were requested.
class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override { Language::Reset(); }
  void TearDown() override { Language::Reset(); }

  // Serves one text as the language file and records the paths asked for.
  void ServeFile(std::string text) {
    // The text is captured by copy because the loader runs after ServeFile has returned. Capturing
    // this ties the loader to the fixture, so it must not be called once the test object is gone.
    Language::SetTextLoader([this, text](const std::string& path) -> std::optional<std::string> {
      asked.push_back(path);
      return text;
    });
  }
  std::vector<std::string> asked;
};

TEST_F(LanguageTest, LoadsTheEnglishFileAtFirstUse) {
  ServeFile("Level_name_1=Green Valley\nBuff_TXT_1001=Attack up\n");
  // This first lookup triggers the load; the next one uses the table already filled.
  EXPECT_EQ(Language::GetValue("Level_name_1"), "Green Valley");
  EXPECT_EQ(Language::GetValue("Buff_TXT_1001"), "Attack up");
  EXPECT_EQ(asked, (std::vector<std::string>{"Language/英文"}));  // and only once
}

TEST_F(LanguageTest, LineFormat) {
  struct Case {
    std::string file, key, value;
  };
  // A doubled backslash here is a single one in the file, so the escapes are decoded by Language,
  // not the compiler. The pair D83D DE00 combines to U+1F600, four bytes in UTF-8. An unescaped
  // second = ends the text, and a carriage return stays part of it.
  const std::vector<Case> cases = {
      {"k=line\\nbreak", "k", "line\nbreak"},
      {"k=a\\tb", "k", "a\tb"},
      {"k=\\u4e2d\\u6587", "k", "中文"},
      {"k=\\uD83D\\uDE00", "k", "\xF0\x9F\x98\x80"},  // a surrogate pair
      {"k=50\\% off \\[x\\]", "k", "50% off [x]"},
      {"k=a\\\\b", "k", "a\\b"},
      {"k=first=second=third", "k", "first"},
      {"k=", "k", ""},
      {" k=blank key", " k", "blank key"},
      {" k=blank key", "k", "k"},  // the key without its blank is another key
      {"k=windows\r\nj=next\r\n", "k", "windows\r"},
      {"\n\n\nk=after empty lines\n\n", "k", "after empty lines"},
      {"\xEF\xBB\xBFk=after a byte-order mark", "k", "after a byte-order mark"},
      {"k=中文文本", "k", "中文文本"},
  };
  for (const auto& c : cases) {
    // Each load replaces the table: looking up "k" after loading " k=blank key" gives the key
    // back, although earlier cases had stored a "k".
    Language::LoadFromText(c.file);
    EXPECT_EQ(Language::GetValue(c.key), c.value) << c.file;
  }
}

TEST_F(LanguageTest, BadLinesAreLoggedAndSkipped) {
  Capture log;
  // Of the eight lines two give entries: one lacks the =, four have a broken escape and one
  // repeats a key. A bad line must not stop the reading, which the entry on the last line shows.
  Language::LoadFromText(
      "good=Good\n"
      "no equals sign here\n"
      "badEscape=trailing \\\n"
      "badLetter=\\q\n"
      "badHex=\\u12\n"
      "loneSurrogate=\\uD83D\n"
      "good=Second\n"
      "after=After\n");
  EXPECT_EQ(Language::GetValue("good"), "Good");  // the first line of a key wins
  EXPECT_EQ(Language::GetValue("after"), "After");
  for (const char* key : {"badEscape", "badLetter", "badHex", "loneSurrogate", "no equals sign here"}) {
    EXPECT_EQ(Language::GetValue(key), key);
  }
  EXPECT_EQ(Language::Dict().size(), 2u);
  EXPECT_EQ(log.Count("line 2 has no '='"), 1u);
  EXPECT_EQ(log.Count("bad escape"), 4u);
  EXPECT_EQ(log.Count("repeats the key \"good\""), 1u);
}

TEST_F(LanguageTest, MissingFileLeavesAnEmptyTableThatShowsKeys) {
  Language::SetTextLoader([](const std::string&) { return std::optional<std::string>{}; });
  Capture log;
  // The failed load is not tried again at the second lookup, so a missing file logs one line
  // instead of one per text shown.
  EXPECT_EQ(Language::GetValue("Level_name_1"), "Level_name_1");
  EXPECT_EQ(Language::GetValue("Level_name_2"), "Level_name_2");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, "cannot load location txt file=/Resources/Language/英文");
}

TEST_F(LanguageTest, AMissingFileKeepsTheEntriesAlreadyLoaded) {
  Language::LoadFromText("k=kept");
  Language::SetTextLoader([](const std::string&) { return std::optional<std::string>{}; });
  Capture log;
  // Changing the location asks the loader at once; its failure is logged and the old entries stay
  // in use.
  Language::SetLocation(LanguageLocation::简体中文);
  EXPECT_EQ(Language::GetValue("k"), "kept");
  EXPECT_TRUE(log.Contains("cannot load location txt file=/Resources/Language/简体中文"));
}

TEST_F(LanguageTest, ReadsFilesFromDisk) {
  const auto dir = std::filesystem::temp_directory_path() / "language_test";
  std::filesystem::create_directories(dir);
  const auto file = dir / "英文.txt";
  // Binary mode keeps the newline as one byte on Windows too. The temporary stream closes at the
  // end of the statement, so the text is on disk before it is read.
  std::ofstream(file, std::ios::binary) << "k=from disk\n";
  EXPECT_EQ(Language::LoadTextFromFile(file), std::optional<std::string>("k=from disk\n"));
  EXPECT_EQ(Language::LoadTextFromFile(dir / "absent"), std::nullopt);
  EXPECT_EQ(Language::LoadTextFromFile(dir), std::nullopt);  // a folder is no file
  std::filesystem::remove_all(dir);
}

}  // namespace
