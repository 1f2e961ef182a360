// The SDL window under the offscreen video driver (the test environment sets SDL_VIDEODRIVER).
#include "engine/render/window_platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// Runs a window of 960 x 540, half the 1920 x 1080 canvas on each side, so that window pixels and
// canvas pixels cannot be mistaken for each other. The tests hand events straight to HandleEvent.
class Window : public ::testing::Test {
 protected:
  // Runs once, before the first window is made, because SDL reads the variable when it starts its
  // video driver. A driver already chosen in the environment is kept.
  static void SetUpTestSuite() {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  void SetUp() override {
    Time::Reset();
    Input::Reset();
    Scene::SetActive(&scene);
    platform = std::make_unique<WindowPlatform>(WindowOptions{"test", 960, 540, false, false});
    // Skipping here keeps the test body from running without a window; TearDown still runs, so it
    // has to cope with a platform that is not ok.
    if (!platform->ok()) GTEST_SKIP() << "no video driver here";
  }
  void TearDown() override {
    platform.reset();
    scene.Unload();
    Scene::SetActive(nullptr);
    Input::Reset();
  }
  Scene scene{"Window"};
  std::unique_ptr<WindowPlatform> platform;
};

TEST_F(Window, ScreenshotHoldsTheReferenceCanvas) {
  GameObject* cam = GameObject::Create("Camera");
  cam->transform().setPosition({0, 0, -10});
  cam->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
  GameObject* box = GameObject::Create("Box");
  // At 10 pixels a unit about the canvas centre (960, 540), this is pixel (960 - 480, 540 - 270) =
  // (480, 270), the one read back below.
  box->transform().setPosition({-48, 27, 0});  // the middle of the top-left quarter
  auto* r = box->AddComponent<SpriteRenderer>();
  r->size = {40, 20};
  r->color = {1, 0, 0, 1};
  ASSERT_TRUE(platform->PumpEvents());
  platform->Present({&scene});
  auto file = std::filesystem::temp_directory_path() / "skywar_window_shot.png";
  ASSERT_TRUE(platform->SaveScreenshot(file));
  SDL_Surface* raw = IMG_Load(file.c_str());
  ASSERT_NE(raw, nullptr);
  // The loaded file may come in another pixel layout. Converting it to 32 bits a pixel is what
  // lets the lambda below index the pixels as uint32_t, with rows of exactly w pixels.
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  EXPECT_EQ(shot->w, 1920);  // the reference size, whatever the window's
  EXPECT_EQ(shot->h, 1080);
  auto at = [&](int x, int y) {
    uint8_t rr, gg, bb;
    SDL_GetRGB(static_cast<uint32_t*>(shot->pixels)[y * shot->w + x], shot->format, &rr, &gg, &bb);
    return std::tuple<int, int, int>{rr, gg, bb};
  };
  EXPECT_EQ(at(480, 270), (std::tuple<int, int, int>{255, 0, 0}));
  // Well outside the box, which covers 400 x 200 pixels about (480, 270), so the camera's
  // background shows.
  EXPECT_EQ(at(1440, 800), (std::tuple<int, int, int>{0, 0, 255}));
  SDL_FreeSurface(shot);
  std::filesystem::remove(file);
}

TEST_F(Window, MouseAndTouchReachInputInReferencePixels) {
  // The window is 960 x 540: half the reference size, no bars.
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 480;
  e.motion.y = 135;
  // Window pixels double to (960, 270), and y then turns over, since input counts it from the
  // bottom: 1080 - 270 = 810.
  platform->HandleEvent(e);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 960);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 1080 - 270);

  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  // The press carries its own position, with no motion event before it: the window's bottom-left
  // corner becomes the origin.
  e.button.x = 0;
  e.button.y = 540;
  platform->HandleEvent(e);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 0);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 0);

  e = {};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;
  // SDL gives finger positions as fractions of the window, so they scale by the canvas size: 0.25
  // x 1920 = 480 and half of 1080 = 540.
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.5f;
  platform->HandleEvent(e);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 480);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 540);
  EXPECT_EQ(Screen::width(), 1920);  // the game sees the reference canvas
  EXPECT_EQ(Screen::height(), 1080);
}

TEST_F(Window, F11AndAltEnterToggleFullScreen) {
  // Sends the press and the release with the same key and modifiers, so no key stays held between
  // the toggles.
  auto press = [&](SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    platform->HandleEvent(e);
    e.type = SDL_KEYUP;
    platform->HandleEvent(e);
  };
  bool before = platform->fullscreen();
  press(SDLK_F11, 0);
  bool afterF11 = platform->fullscreen();
  press(SDLK_RETURN, KMOD_LALT);
  bool afterAltEnter = platform->fullscreen();
  press(SDLK_RETURN, 0);  // Enter alone does not
  // The offscreen driver may refuse full screen; when it accepts, each toggle flips it.
  if (afterF11 != before) {
    EXPECT_EQ(afterAltEnter, before);
    EXPECT_EQ(platform->fullscreen(), before);
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // HandleEvent only takes note of the quit; the next PumpEvents reports it by returning false.
  platform->HandleEvent(quit);
  EXPECT_FALSE(platform->PumpEvents());
}

}  // namespace
}  // namespace engine
