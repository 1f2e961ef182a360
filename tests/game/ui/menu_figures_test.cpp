// The menus' stand-in figures: what is checked in is what the generator writes today, and every
// figure has each animation the menus play on it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/skeleton_data.h"
#include "game/core/helper.h"
#include "tests/game/flow/content_generator_check.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFigures = fs::path(GAME_SOURCE_DIR) / "content/Figures/Placeholder";
constexpr int kUnitTypes[] = {10101, 10102, 10103, 10111, 10112, 10121, 10122, 10123};

TEST(MenuFigures, CheckedInFiguresMatchAFreshRun) {
  const int compared = flow_test::CompareGeneratedContent("tools/figures/menu_placeholders.py");
  if (compared < 0) GTEST_SKIP() << "python3 is not installed";
  EXPECT_EQ(compared, 8);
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
