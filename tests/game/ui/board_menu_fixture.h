#pragma once
// A menu scene for the board screens' tests: a fresh settings store and a new player, a canvas,
// the message box (its text readable as tipText()), and UIController started with the screens a
// test builds in BuildScreens. Templates a test makes stay alive for the whole test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/core/clock.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "frame_stepper.h"
#include "game/data/save/player_data.h"
#include "game/ui/framework/panel_tip.h"
#include "game/ui/framework/ui_controller.h"

namespace board_test {

using engine::GameObject;

class BoardMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    engine::Random::Seed(7);
    engine::Clock::SetFixed(engine::Clock::FromDate({2026, 12, 27, 12, 0, 0}));
    dir_ = std::filesystem::temp_directory_path() / ("board_test_" + engine::NewGuidText());
    std::filesystem::create_directories(dir_);
    ASSERT_TRUE(engine::Prefs::Open(dir_ / "prefs.db"));
    engine::Audio::UseSilent();
    PlayerData::ResetForTests();
    PlayerData::Init(true);
    BeforeScene();
    engine::SceneManager::Reset();
    engine::SceneManager::Register("Menu", [this](engine::Scene&) { Build(); });
    engine::SceneManager::LoadScene("Menu");
    test_ui::Frame();
  }
  void TearDown() override {
    engine::Tweens::KillAll();
    engine::SceneManager::Reset();
    templates_.clear();
    PlayerData::ResetForTests();
    engine::Prefs::Close();
    engine::Clock::UseSystemClock();
    std::filesystem::remove_all(dir_);
  }

  // Changes the new player's progress before the scene is built.
  virtual void BeforeScene() {}
  // Adds the screens under `canvas` and lists them.
  virtual void BuildScreens(GameObject* canvas, UIController::Objects& level1, UIController::Objects& level2) = 0;

  std::string tipText() const { return tip_ && tip_->gameObject()->activeSelf() ? tip_->txt_Notice : ""; }
  void CloseTip() {
    if (tip_) tip_->Deactivate();
  }
  // A template kept alive for the test.
  GameObject* Template(const std::string& name) {
    templates_.push_back(GameObject::CreateTemplate(name));
    GameObject* t = templates_.back().get();
    t->AddComponent<engine::RectTransform>();
    return t;
  }
  static engine::Text* AddText(GameObject* parent, const std::string& name) {
    GameObject* o = parent->isTemplate() ? GameObject::CreateTemplateChild(*parent, name) : GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>();
    return o->AddComponent<engine::Text>();
  }
  static GameObject* Child(GameObject* parent, const std::string& name, engine::Vector2 size = {100, 100},
                           engine::Vector2 at = {0, 0}) {
    if (parent->isTemplate()) {
      GameObject* o = GameObject::CreateTemplateChild(*parent, name);
      o->AddComponent<engine::RectTransform>()->setSizeDelta(size);
      return o;
    }
    return engine::CreateUIObject(name, parent, size, at);
  }

  std::filesystem::path dir_;
  GameObject* canvas_ = nullptr;
  engine::Camera* camera_ = nullptr;

 private:
  void Build() {
    canvas_ = GameObject::Create("Canvas");
    canvas_->AddComponent<engine::Canvas>();
    UIController::Objects l1, l2;
    BuildScreens(canvas_, l1, l2);
    GameObject* tipObject = engine::CreateUIObject("Tip", canvas_, {800, 300});
    tip_ = tipObject->AddComponent<Panel_Tip>();
    GameObject* frame = engine::CreateUIObject("Frame", tipObject);
    AddText(frame, "Text");
    l2.emplace_back(tipObject);
    GameObject* cam = GameObject::Create("MenuCamera");
    cam->transform().setPosition({0, 0, -10});
    camera_ = cam->AddComponent<engine::Camera>();
    std::vector<engine::ClipRef> sounds;
    for (int i = 0; i < 8; ++i) sounds.emplace_back(engine::AudioClip::Silent("s" + std::to_string(i), 1));
    UIController::Instance().Init(l1, l2, nullptr, camera_, sounds);
  }

  Panel_Tip* tip_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> templates_;
};

}  // namespace board_test
