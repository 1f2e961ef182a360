// The game run as a player would start it: `skywar --demo --frames 120 --screenshot shot.png`,
// in a window under the offscreen video driver and headless. A few regions of the picture must
// show the labels and the soldier.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Region {
  int x0, y0, x1, y1;
};

class Shot {
 public:
  explicit Shot(const std::filesystem::path& file) {
    if (SDL_Surface* raw = IMG_Load(file.c_str())) {
      s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Shot() { if (s_) SDL_FreeSurface(s_); }
  bool ok() const { return s_ != nullptr; }
  int width() const { return s_->w; }
  int height() const { return s_->h; }
  // Pixels of the region whose colour is within `tolerance` (0..255 per channel) of (r, g, b).
  int Count(Region g, int r, int gr, int b, int tolerance) const {
    int n = 0;
    for (int y = g.y0; y < g.y1; ++y)
      for (int x = g.x0; x < g.x1; ++x) {
        uint8_t pr, pg, pb;
        SDL_GetRGB(static_cast<uint32_t*>(s_->pixels)[y * s_->w + x], s_->format, &pr, &pg, &pb);
        if (std::abs(pr - r) <= tolerance && std::abs(pg - gr) <= tolerance && std::abs(pb - b) <= tolerance) ++n;
      }
    return n;
  }

 private:
  SDL_Surface* s_ = nullptr;
};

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
  EXPECT_GT(s.Count({640, 95, 1280, 170}, 255, 255, 255, 30), 3000);
  EXPECT_GT(s.Count({760, 190, 1160, 275}, 255, 219, 77, 40), 2000);
  EXPECT_EQ(s.Count({640, 190, 1280, 275}, 255, 255, 255, 30), 0);  // the white line stays on its own row
  // The soldier: its green tunic and dark trousers over the sky.
  Region soldier{980, 450, 1220, 845};
  EXPECT_GT(s.Count(soldier, 0x4f, 0x7d, 0x3a, 20) + s.Count(soldier, 0x5a, 0x8c, 0x43, 20), 3000);
  EXPECT_GT(s.Count(soldier, 0x2c, 0x2c, 0x36, 20) + s.Count(soldier, 0x3b, 0x3b, 0x46, 20), 2000);
  // Sky at the top-right, grass at the bottom-left.
  EXPECT_GT(s.Count({1750, 300, 1900, 400}, 115, 184, 237, 12), 14000);
  EXPECT_GT(s.Count({50, 880, 300, 980}, 107, 158, 64, 12), 20000);
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(WindowAndHeadless, DemoScreenshot, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Headless" : "Window"; });

}  // namespace
