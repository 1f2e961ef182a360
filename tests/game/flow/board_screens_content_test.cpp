// The merge board, chapter map, barracks and training screens and their pictures are written by
// tools/content/board_screens.py; the checked-in files must be what it writes today.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(BoardScreensContent, CheckedInFilesMatchAFreshRun) {
  const fs::path source = GAME_SOURCE_DIR;
  const fs::path out = fs::temp_directory_path() / ("board_screens_" + std::to_string(getpid()));
  fs::remove_all(out);
  const std::string command =
      "python3 \"" + (source / "tools/content/board_screens.py").string() + "\" --out \"" + out.string() + "\"";
  const int status = std::system(command.c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) GTEST_SKIP() << "python3 is not installed";
  ASSERT_EQ(status, 0) << command;
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), out);
    EXPECT_EQ(ReadAll(source / relative), ReadAll(entry.path()))
        << relative << " is out of date: run python3 tools/content/board_screens.py";
    ++compared;
  }
  EXPECT_EQ(compared, 4 + 9 * 3 + 3) << "four screens, nine heads (template, player and enemy picture), three icons";
  fs::remove_all(out);
}

}  // namespace
