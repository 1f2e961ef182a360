// The checked-in battle content is exactly what the content generator writes today.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/generated_files.h"

namespace fs = std::filesystem;
using test_support::ReadAll;

namespace {

// Every file under `dir`, relative to `root`.
std::set<fs::path> FilesUnder(const fs::path& root, const fs::path& dir) {
  std::set<fs::path> out;
  if (!fs::exists(root / dir)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(root / dir))
    if (entry.is_regular_file()) out.insert(fs::relative(entry.path(), root));
  return out;
}

TEST(GeneratedContent, CheckedInPackMatchesAFreshRun) {
  const fs::path source = GAME_SOURCE_DIR;
  const fs::path out = test_support::FreshTempFolder("game_content");
  const auto run = test_support::RunGenerator(source / "tools/content/gen_content.py", out);
  if (run == test_support::GeneratorRun::NoPython) GTEST_SKIP() << "python3 is not installed";
  ASSERT_EQ(run, test_support::GeneratorRun::Ok) << "tools/content/gen_content.py failed";

  const std::set<fs::path> fresh = FilesUnder(out, "content");
  for (const fs::path& relative : fresh)
    EXPECT_EQ(ReadAll(source / relative), ReadAll(out / relative))
        << relative << " is out of date: run python3 tools/content/gen_content.py";
  EXPECT_GT(fresh.size(), 250u) << "blocks, groups, units, items, pool, figures and the scene";
  // A file in a folder the pack writes into, but that it no longer writes, is left over from an
  // older run (other tools keep folders of their own beside the pack's).
  std::set<fs::path> folders;
  for (const fs::path& relative : fresh)
    if (relative != "content/Scenes/Battle.json") folders.insert(relative.parent_path());
  for (const fs::path& folder : folders) {
    for (const auto& entry : fs::directory_iterator(source / folder)) {
      if (!entry.is_regular_file()) continue;
      EXPECT_TRUE(fresh.count(fs::relative(entry.path(), source))) << entry.path() << " is no longer generated";
    }
  }
  fs::remove_all(out);
}

}  // namespace
