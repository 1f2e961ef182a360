#pragma once
// The whole game in a window under SDL's offscreen video driver, entered as a player would (the
// loading screen's button, then the title's Play as a player who has cleared stage 1, with 50000
// gold), for screenshot tests of the menu screens. Shots are kept in flow_screenshots/ beside the
// test for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/guid.h"
#include "engine/render/window_platform.h"
#include "engine/ui/graphic.h"
#include "game/core/scene/loading_scene.h"
#include "game_run.h"
#include "tests/support/screenshot.h"

namespace flow_test {

class MenuShot : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::UseOffscreenDrivers();
    engine::Clock::SetFixed(engine::Clock::FromDate({2026, 12, 27, 12, 0, 0}));
    dir_ = std::filesystem::temp_directory_path() / ("menu_shots_" + engine::NewGuidText());
    out_ = std::filesystem::current_path() / "flow_screenshots";
    std::filesystem::create_directories(out_);
    auto window = std::make_unique<engine::WindowPlatform>();
    if (!window->ok()) GTEST_SKIP() << "no window under the offscreen driver";
    platform_ = window.get();
    run_ = std::make_unique<GameRun>(dir_, std::move(window));
    run_->platform().drawEveryFrame = false;  // only the frames a test saves are drawn
    ASSERT_TRUE(run_->Until([&] { return Label("Canvas/ProgressText") == LoadingScene::kReadyText; }));
    OnLoading();
    run_->Click("Canvas/EnterButton");
    ASSERT_TRUE(run_->Until([&] { return run_->InScene("MainScene"); }, 10));
    run_->Seconds(2);
    OnTitle();
    PlayerData::Account.StageLv = 1;  // a player with a cleared stage opens the main menu
    PlayerData::Account.Gold = "00005";  // 50000
    run_->Click("Canvas/Panel_Title/PlayButton");
    run_->Seconds(2);
  }
  void TearDown() override {
    run_.reset();
    engine::Clock::UseSystemClock();
    std::filesystem::remove_all(dir_);
  }

  // While the loading screen shows its Enter button.
  virtual void OnLoading() {}
  // While the title shows, before the player's progress is set and Play pressed.
  virtual void OnTitle() {}

  std::string Label(const std::string& path) const {
    auto* t = run_->FindComponent<engine::Text>(path);
    return t ? t->text : "";
  }
  std::filesystem::path Save(const char* name) {
    const std::filesystem::path file = out_ / name;
    run_->platform().DrawNextFrame();
    run_->Frame();
    EXPECT_TRUE(platform_->SaveScreenshot(file));
    return file;
  }

  std::filesystem::path dir_, out_;
  engine::WindowPlatform* platform_ = nullptr;
  std::unique_ptr<GameRun> run_;
};

}  // namespace flow_test
