// The autopilot's road in a real window (SDL's offscreen driver) and headless, recorded with
// --shots: the same steps in the same order, and a screenshot of each, from the loading scene
// through the title, the chapter map and the stage card, a battle, and back to the main menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/guid.h"
#include "tests/game/flow/app_run.h"
#include "tests/game/flow/game_run.h"

namespace {

namespace fs = std::filesystem;

// The run's "road: " lines, in order.
std::vector<std::string> RoadOf(const std::string& out) {
  std::vector<std::string> road;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("road: ", 0) == 0) road.push_back(line);
  return road;
}

// The PNG files in a folder, by name, with each one's width and height from its header (0 x 0
// for a file that is not a PNG).
struct Shot {
  std::string name;
  uint32_t width = 0, height = 0;
  bool operator<(const Shot& o) const { return name < o.name; }
};

uint32_t BigEndian(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

std::set<Shot> ShotsIn(const fs::path& dir) {
  std::set<Shot> shots;
  if (!fs::is_directory(dir)) return shots;
  for (const auto& entry : fs::directory_iterator(dir)) {
    Shot shot{entry.path().filename().string()};
    std::ifstream in(entry.path(), std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (in && std::equal(kSignature, kSignature + 8, head)) {
      shot.width = BigEndian(head + 16);
      shot.height = BigEndian(head + 20);
    }
    shots.insert(shot);
  }
  return shots;
}

TEST(RoadShots, TheWindowWalksTheSameRoadAsHeadlessWithAScreenshotAStep) {
  if (flow_test::GameApp().empty()) GTEST_SKIP() << "GAME_APP is not set (run through ctest)";
  engine::Log::SetEchoToStderr(false);
  const fs::path dir = fs::temp_directory_path() / ("road_shots_" + engine::NewGuidText());
  // A player well into the game: the road goes through the main menu, the chapter map and the
  // stage card, and the idle pilot's battle on stage 41 is short (the aircraft is shot down).
  {
    flow_test::GameRun game(dir / "save");
    ASSERT_TRUE(game.EnterMenus());
    PlayerData::Account.StageLv = 40;
    PlayerData::Account.Save();
  }
  fs::copy(dir / "save", dir / "window-save", fs::copy_options::recursive);
  fs::copy(dir / "save", dir / "headless-save", fs::copy_options::recursive);
  const std::string args = "--autopilot=idle --seed 1 --shots ";
  // Both at once: the window's frames are the slow ones.
  auto windowRun = std::async(std::launch::async, [&] {
    return flow_test::RunApp(dir / "window-save", args + "'" + (dir / "window").string() + "'", /*headless=*/false);
  });
  const flow_test::AppRun headless = flow_test::RunApp(dir / "headless-save", args + "'" + (dir / "headless").string() + "'");
  const flow_test::AppRun window = windowRun.get();

  ASSERT_EQ(headless.exitCode, 0) << headless.out;
  ASSERT_EQ(window.exitCode, 0) << window.out;
  EXPECT_NE(window.out.find(" seed=1 window"), std::string::npos) << "no window was opened:\n" << window.out;
  const std::vector<std::string> road = RoadOf(headless.out);
  EXPECT_EQ(RoadOf(window.out), road) << window.out;
  // Every screen of the road, in order.
  std::string steps;
  for (const std::string& line : road) steps += line.substr(9, line.find(':', 9) - 9) + "|";
  EXPECT_EQ(steps, "loading|title|chapter map|chapter map|chapter map|chapter map|battle|battle|back to the menus|")
      << headless.out;
  EXPECT_NE(headless.out.find("autopilot: stage 41 lost (the aircraft was destroyed), back on the main menu"), std::string::npos)
      << headless.out;

  // A screenshot a step, named in order, whole pictures of the same size both ways.
  const std::set<Shot> windowShots = ShotsIn(dir / "window"), headlessShots = ShotsIn(dir / "headless");
  ASSERT_EQ(windowShots.size(), road.size());
  ASSERT_EQ(headlessShots.size(), road.size());
  auto w = windowShots.begin();
  auto h = headlessShots.begin();
  for (size_t i = 0; i < road.size(); ++i, ++w, ++h) {
    SCOPED_TRACE(road[i]);
    EXPECT_EQ(w->name, h->name);
    EXPECT_EQ(w->name.substr(0, 3), road[i].substr(6, 2) + "-");
    EXPECT_GT(w->width, 0u);
    EXPECT_EQ(w->width, h->width);
    EXPECT_EQ(w->height, h->height);
  }
  // KEEP_ROAD_SHOTS=1 keeps the screenshots, to be looked at.
  if (std::getenv("KEEP_ROAD_SHOTS")) std::printf("road shots kept in %s\n", dir.c_str());
  else fs::remove_all(dir);
}

}  // namespace
