// The checked-in table sources are exactly what the generator writes today.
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

}  // namespace

TEST(GeneratedTables, CheckedInSourcesMatchAFreshRun) {
  const fs::path source = GAME_SOURCE_DIR;
  const fs::path out = fs::temp_directory_path() / ("game_tables_" + std::to_string(getpid()));
  fs::remove_all(out);
  const std::string command =
      "python3 \"" + (source / "tools/tables/gen_tables.py").string() + "\" --out \"" + out.string() + "\"";
  const int status = std::system(command.c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) GTEST_SKIP() << "python3 is not installed";
  ASSERT_EQ(status, 0) << command;

  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), out);
    EXPECT_EQ(ReadAll(source / relative), ReadAll(entry.path()))
        << relative << " is out of date: run python3 tools/tables/gen_tables.py";
    ++compared;
  }
  EXPECT_EQ(compared, 25) << "21 row files, the build-all file, two headers and the text keys";
  for (const auto& entry : fs::directory_iterator(source / "game/data/tables")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("rows_")) {
      EXPECT_TRUE(fs::exists(out / "game/data/tables" / name)) << name << " is no longer generated";
    }
  }
  fs::remove_all(out);
}
