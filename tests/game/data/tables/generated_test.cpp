// The checked-in table sources are exactly what the generator writes today.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/generated_files.h"

namespace fs = std::filesystem;
using test_support::ReadAll;

TEST(GeneratedTables, CheckedInSourcesMatchAFreshRun) {
  const fs::path source = GAME_SOURCE_DIR;
  const fs::path out = test_support::FreshTempFolder("game_tables");
  // The generator writes into a fresh folder, so the test leaves the source tree untouched and no
  // leftovers from an earlier run are compared.
  const auto run = test_support::RunGenerator(source / "tools/tables/gen_tables.py", out);
  if (run == test_support::GeneratorRun::NoPython) GTEST_SKIP() << "python3 is not installed";
  ASSERT_EQ(run, test_support::GeneratorRun::Ok) << "tools/tables/gen_tables.py failed";

  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    // The path below the output folder is also the path below the source root, which pairs the two
    // copies.
    const fs::path relative = fs::relative(entry.path(), out);
    EXPECT_EQ(ReadAll(source / relative), ReadAll(entry.path()))
        << relative << " is out of date: run python3 tools/tables/gen_tables.py";
    ++compared;
  }
  // An empty output would pass the loop above without a single comparison; the count rules that
  // out.
  EXPECT_EQ(compared, 25) << "21 row files, the build-all file, two headers and the text keys";
  // The loop above starts from new output and cannot see a row file whose table was dropped, so
  // this one starts from the source tree.
  for (const auto& entry : fs::directory_iterator(source / "game/data/tables")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("rows_")) {
      EXPECT_TRUE(fs::exists(out / "game/data/tables" / name)) << name << " is no longer generated";
    }
  }
  fs::remove_all(out);
}
