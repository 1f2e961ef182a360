// The menus' stand-in figures: what is checked in is what the generator writes today, and every
// figure has each animation the menus play on it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/anim/skeleton_data.h"
#include "game/core/helper.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFigures = fs::path(GAME_SOURCE_DIR) / "content/Figures/Placeholder";
constexpr int kUnitTypes[] = {10101, 10102, 10103, 10111, 10112, 10121, 10122, 10123};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(MenuFigures, CheckedInFiguresMatchAFreshRun) {
  const fs::path out = fs::temp_directory_path() / ("menu_figures_" + std::to_string(getpid()));
  fs::remove_all(out);
  const std::string command = "python3 \"" + (fs::path(GAME_SOURCE_DIR) / "tools/figures/menu_placeholders.py").string() +
                              "\" --out \"" + out.string() + "\"";
  const int status = std::system(command.c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) GTEST_SKIP() << "python3 is not installed";
  ASSERT_EQ(status, 0) << command;
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(out)) {
    EXPECT_EQ(ReadAll(kFigures / entry.path().filename()), ReadAll(entry.path()))
        << entry.path().filename() << " is out of date: run python3 tools/figures/menu_placeholders.py";
    ++compared;
  }
  EXPECT_EQ(compared, 8);
  fs::remove_all(out);
}

TEST(MenuFigures, EachHasTheAnimationsTheMenusPlay) {
  for (int id : kUnitTypes) {
    auto data = engine::SkeletonData::LoadFile(kFigures / ("Hero" + std::to_string(id) + ".skeleton.json"));
    ASSERT_NE(data, nullptr) << id;
    EXPECT_NE(data->FindAnimation("idle"), nullptr) << id;
    EXPECT_NE(data->FindAnimation(Helper::GetDeadAnimationName(id)), nullptr) << id;
    const std::string menu = Helper::GetTrainningAnimationName(id);
    if (!menu.empty()) {
      EXPECT_NE(data->FindAnimation(menu), nullptr) << id << " " << menu;
    }
    EXPECT_GT(data->bones().size(), 10u) << id;
  }
}

}  // namespace
