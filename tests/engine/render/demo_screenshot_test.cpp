// The game run as a player would start it: `skywar --demo --frames 120 --screenshot shot.png`,
// in a window under the offscreen video driver and headless. A few regions of the picture must
// show the labels and the soldier.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/screenshot.h"

namespace {

using test_support::Region;
using test_support::Shot;

class DemoScreenshot : public ::testing::TestWithParam<bool> {};

TEST_P(DemoScreenshot, ShowsTheLabelsAndTheSoldier) {
  const char* app = std::getenv("GAME_APP");
  if (!app || !std::filesystem::exists(app)) GTEST_SKIP() << "GAME_APP is not set (run through ctest)";
  bool headless = GetParam();
  auto dir = std::filesystem::temp_directory_path() / ("skywar_demo_" + std::to_string(::getpid()) + (headless ? "_h" : "_w"));
  std::filesystem::create_directories(dir);
  auto shot = dir / "shot.png";
  std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") + app + "' --demo --frames 120 --seed 1" +
                    (headless ? " --headless" : "") + " --data-dir '" + (dir / "data").string() + "' --screenshot '" +
                    shot.string() + "' > '" + (dir / "log.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  Shot s(shot);
  ASSERT_TRUE(s.ok());
  ASSERT_EQ(s.width(), 1920);
  ASSERT_EQ(s.height(), 1080);
  // "Loading complete" in white on the banner, "加载完成" in yellow under it.
  EXPECT_GT(s.Count({640, 95, 1280, 170}, 0xffffff, 30), 3000);
  EXPECT_GT(s.Count({760, 190, 1160, 275}, 0xffdb4d, 40), 2000);
  EXPECT_EQ(s.Count({640, 190, 1280, 275}, 0xffffff, 30), 0);  // the white line stays on its own row
  // The soldier: its green tunic and dark trousers over the sky.
  Region soldier{980, 450, 1220, 845};
  EXPECT_GT(s.Count(soldier, 0x4f7d3a, 20) + s.Count(soldier, 0x5a8c43, 20), 3000);
  EXPECT_GT(s.Count(soldier, 0x2c2c36, 20) + s.Count(soldier, 0x3b3b46, 20), 2000);
  // Sky at the top-right, grass at the bottom-left.
  EXPECT_GT(s.Count({1750, 300, 1900, 400}, 0x73b8ed, 12), 14000);
  EXPECT_GT(s.Count({50, 880, 300, 980}, 0x6b9e40, 12), 20000);
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(WindowAndHeadless, DemoScreenshot, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Headless" : "Window"; });

}  // namespace
