#pragma once
// What every menu test starts from: a quiet log, a seeded random source, the wall clock fixed at
// noon on a known day, a fresh settings store in a folder of its own, silent audio and a new
// player. On top of it: the menu scene a test builds, helpers to build screens from plain
// objects (templates made here stay alive for the whole test), and the message box, its text
// read through tipText().
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/clock.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "frame_stepper.h"
#include "game/data/save/player_data.h"
#include "game/ui/framework/panel_tip.h"
#include "game/ui/framework/ui_animate_unit.h"
#include "game/ui/framework/ui_controller.h"

namespace menu_test {

using engine::GameObject;

// The local noon the tests start at, and a helper for other days.
inline int64_t Day(int year, int month, int day, int hour = 12) {
  return engine::Clock::FromDate({year, month, day, hour, 0, 0});
}

class MenuTestBase : public ::testing::Test {
 protected:
  explicit MenuTestBase(uint32_t seed = 7) : seed_(seed) {}

  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    engine::Random::Seed(seed_);
    engine::Clock::SetFixed(Day(2026, 12, 27));
    dir_ = std::filesystem::temp_directory_path() / ("menu_test_" + engine::NewGuidText());
    std::filesystem::create_directories(dir_);
    ASSERT_TRUE(engine::Prefs::Open(dir_ / "prefs.db"));
    engine::Audio::UseSilent();
    PlayerData::ResetForTests();
    PlayerData::Init(true);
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

  // Loads the menu scene that `build` makes, then runs `frames` frames.
  static void LoadScene(std::function<void()> build, int frames = 1) {
    engine::SceneManager::Reset();
    engine::SceneManager::Register("Menu", [build = std::move(build)](engine::Scene&) { build(); });
    engine::SceneManager::LoadScene("Menu");
    for (int i = 0; i < frames; ++i) test_ui::Frame();
  }
  static GameObject* NewCanvas() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    return canvas;
  }
  // The message box on `canvas`, listed among the level-2 screens.
  void AddTip(GameObject* canvas, UIController::Objects& level2) {
    GameObject* tipObject = engine::CreateUIObject("Tip", canvas, {800, 300});
    tip_ = tipObject->AddComponent<Panel_Tip>();
    AddText(engine::CreateUIObject("Frame", tipObject), "Text");
    level2.emplace_back(tipObject);
  }
  static std::vector<engine::ClipRef> SilentSounds() {
    std::vector<engine::ClipRef> sounds;
    for (int i = 0; i < 8; ++i) sounds.emplace_back(engine::AudioClip::Silent("s" + std::to_string(i), 1));
    return sounds;
  }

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
  // A plain figure template for the shared figure pool (figures without skeletons).
  void UsePlainFigures() {
    GameObject* figure = Template("Figure");
    figure->AddComponent<UIAnimateUnit>();
    UIController::Instance().SetCharacterAnimations({}, figure);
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
  static engine::Text* AddText(GameObject* parent, const std::string& name) {
    return Child(parent, name)->AddComponent<engine::Text>();
  }
  static engine::Button* AddButton(GameObject* parent, const std::string& name) {
    GameObject* o = Child(parent, name);
    o->AddComponent<engine::Image>();
    return o->AddComponent<engine::Button>();
  }

  std::filesystem::path dir_;

 private:
  uint32_t seed_;
  Panel_Tip* tip_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> templates_;
};

}  // namespace menu_test
