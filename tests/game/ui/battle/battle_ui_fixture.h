#pragma once
// The battle's end and pause screens in a scene of their own: a settings store in a temporary
// folder, a new player's progress, a switched-off driver, and an "AfterBattle" scene that counts
// how often the battle was left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/core/scene/game_app.h"
#include "game/data/save/player_data.h"
#include "game/stage/stage_manager.h"
#include "tests/game/ui/frame_stepper.h"

namespace battle_ui_test {

class BattleUiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    dir = std::filesystem::temp_directory_path() / ("battle_ui_" + engine::NewGuidText());
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(engine::Prefs::Open(dir / "prefs.db"));
    engine::Audio::UseSilent();
    GameApp::Register();
    PlayerData::ResetForTests();
    PlayerData::Init(true);
    engine::Time::Reset();
    engine::SceneManager::Reset();
    afterBattle = 0;
    engine::SceneManager::Register("Battle", [this](engine::Scene&) { Build(); });
    engine::SceneManager::Register("AfterBattle", [this](engine::Scene&) { ++afterBattle; });
    engine::SceneManager::LoadScene("Battle");
    test_ui::Frame();
  }
  void TearDown() override {
    engine::Tweens::KillAll();
    engine::SceneManager::Reset();
    engine::Time::setTimeScale(1);
    engine::Prefs::Close();
    std::filesystem::remove_all(dir);
    PlayerData::ResetForTests();
  }
  virtual void Build() {
    engine::GameObject* o = engine::GameObject::Create("StageManager");
    sm = o->AddComponent<StageManager>();
    sm->setEnabled(false);
  }

  std::filesystem::path dir;
  StageManager* sm = nullptr;
  int afterBattle = 0;
};

}  // namespace battle_ui_test
