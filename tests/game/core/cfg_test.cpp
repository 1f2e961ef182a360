// The shared constants that follow from the screen's size.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "game/core/cfg.h"

namespace {

// Checks how the screen constants follow from a pixel size, first through ComputeScreenValues with
// the size passed in, then through accessors that read it from an installed source. The source and
// the values read from it are static state shared between tests, so the test that changes them
// puts them back before it ends. The last test pins plain constants, partly at compile time.
TEST(CfgTest, ScreenValuesFollowTheAspectRatio) {
  struct Case {
    int width, height;
    float heightRatio;
    int unitsWidth, half, cordon;
  };
  // The height is fixed at 108 units, so the width is 108 * width / height cut to a whole number:
  // 2340x1080 gives 234. The ratio is height / 1080, and the cordon is twice the cut width.
  const std::vector<Case> cases = {
      {1920, 1080, 1.0f, 192, 96, 384},
      {1280, 720, 0.6666667f, 192, 96, 384},
      {2340, 1080, 1.0f, 234, 117, 468},
      {1334, 750, 0.6944444f, 192, 96, 384},  // 192.096 cut
      {2048, 1536, 1.4222223f, 144, 72, 288},
      {2230, 1080, 1.0f, 223, 111, 446},      // an odd width halves down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const Cfg::ScreenValues v = Cfg::ComputeScreenValues(c.width, c.height);
    EXPECT_FLOAT_EQ(v.HeightRatio, c.heightRatio);
    EXPECT_EQ(v.ScreenUnitsWidth, c.unitsWidth);
    EXPECT_EQ(v.HalfScreenUnitsWidth, c.half);
    EXPECT_EQ(v.CordonDistance, c.cordon);
  }
}

TEST(CfgTest, AnUnusableScreenSizeFallsBackToTheReference) {
  engine::Log::Capture log;
  const Cfg::ScreenValues v = Cfg::ComputeScreenValues(1920, 0);
  EXPECT_EQ(v.ScreenUnitsWidth, 192);
  EXPECT_FLOAT_EQ(v.HeightRatio, 1.0f);
  EXPECT_EQ(log.Count("not usable"), 1u);
}

TEST(CfgTest, ScreenValuesAreReadOnceFromTheSource) {
  int reads = 0;
  Cfg::SetScreenSizeSource([&] {
    ++reads;
    return Cfg::ScreenSize{2340, 1080};
  });
  // Drops the values held so far, so that the next accessor asks the source installed above.
  Cfg::ResetScreenValues();
  EXPECT_EQ(Cfg::ScreenUnitsWidth(), 234);
  EXPECT_EQ(Cfg::HalfScreenUnitsWidth(), 117);
  EXPECT_EQ(Cfg::CordonDistance(), 468);
  EXPECT_FLOAT_EQ(Cfg::HeightRatio(), 1.0f);
  EXPECT_EQ(reads, 1);  // a later change of screen does not change them

  // The source captures the local counter by reference, so it must be gone before this test
  // returns.
  Cfg::SetScreenSizeSource(nullptr);
  Cfg::ResetScreenValues();
  EXPECT_EQ(Cfg::ScreenUnitsWidth(), 192);  // the reference screen without a source
}

TEST(CfgTest, ConstantsKeepTheirSinglePrecisionValues) {
  static_assert(Cfg::IdealWidth == 1920 && Cfg::IdealHeight == 1080);
  static_assert(Cfg::ScreenUnitsHeight == 108 && Cfg::HalfScreenUnitsHeight == 54);
  static_assert(Cfg::Gravity == -100.0f);
  static_assert(Cfg::PlaneMaxLevel == 30 && Cfg::CharacterSkillMaxSkill == 150);
  EXPECT_EQ(Cfg::CollisionRatio, 0.15f);
  EXPECT_NE(static_cast<double>(Cfg::CollisionRatio), 0.15);  // the nearest float, not the double
  EXPECT_EQ(Cfg::RandomAttackMinRate, 0.8f);
  EXPECT_EQ(Cfg::RandomAttackMaxRate, 1.2f);
  EXPECT_EQ(Cfg::SpawnerCameraDistance, 120.0f);
}

}  // namespace
