#pragma once
// A menu scene for the hangar, shop, reborn and timed-offer tests: a fresh settings store and a
// new player, the wall clock fixed at noon on a known day, a canvas with the message box (its
// text read through tipText()), a busy overlay, silent interface sounds, a recording analytics
// service, and UIController started with the screens a test builds.
#include <gtest/gtest.h>

#include <filesystem>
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
#include "engine/services/analytics.h"
#include "engine/services/device.h"
#include "engine/services/rewarded_video.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/register.h"
#include "engine/render/register.h"
#include "frame_stepper.h"
#include "game/core/services/sdk_controller.h"
#include "game/data/save/player_data.h"
#include "game/ui/framework/panel_tip.h"
#include "game/ui/framework/ui_controller.h"

namespace hangar_test {

using engine::GameObject;

// Keeps the ids of the custom analytics events sent.
class EventLog final : public engine::Analytics {
 public:
  explicit EventLog(std::vector<std::string>& out) : out_(out) {}
  void Start(const std::string&, const std::string&) override {}
  void Event(const std::string& id) override { out_.push_back(id); }
  void Event(const std::string& id, const engine::ServiceLabels&) override { out_.push_back(id); }
  void Event(const std::string& id, const engine::ServiceLabels&, int) override { out_.push_back(id); }
  void SetUserLevel(int) override {}
  void StartLevel(const std::string&) override {}
  void FinishLevel(const std::string&) override {}
  void FailLevel(const std::string&) override {}
  std::string TestDeviceInfo() override { return ""; }
  std::string TestDeviceMac() override { return ""; }

 private:
  std::vector<std::string>& out_;
};

// The local noon the tests start at, and a helper for other days.
inline int64_t Day(int year, int month, int day, int hour = 12) {
  return engine::Clock::FromDate({year, month, day, hour, 0, 0});
}

class HangarMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    engine::Random::Seed(11);
    engine::Clock::SetFixed(Day(2026, 12, 27));
    engine::Device::OverrideMobile(false);
    engine::Device::OverrideNetworkReachable(true);
    dir_ = std::filesystem::temp_directory_path() / ("hangar_test_" + engine::NewGuidText());
    std::filesystem::create_directories(dir_);
    ASSERT_TRUE(engine::Prefs::Open(dir_ / "prefs.db"));
    engine::Audio::UseSilent();
    engine::RegisterRenderComponents();
    engine::RegisterUIComponents();
    events.clear();
    engine::Analytics::Install(std::make_unique<EventLog>(events));
    PlayerData::ResetForTests();
    PlayerData::Init(true);
    PlayerData::BeforeBattleGold = PlayerData::Account.Gold;
    BeforeScene();
    LoadMenu();
  }
  void TearDown() override {
    engine::Tweens::KillAll();
    engine::SceneManager::Reset();
    templates_.clear();
    PlayerData::ResetForTests();
    engine::Prefs::Close();
    engine::Clock::UseSystemClock();
    engine::Device::OverrideMobile(std::nullopt);
    engine::Device::OverrideNetworkReachable(std::nullopt);
    engine::RewardedVideoService::Install(nullptr);
    engine::Analytics::Install(nullptr);
    std::filesystem::remove_all(dir_);
  }

  // Changes the new player's progress before the scene is built.
  virtual void BeforeScene() {}
  // Adds the screens under `canvas` and lists them.
  virtual void BuildScreens(GameObject* canvas, UIController::Objects& level1, UIController::Objects& level2) = 0;

  // Loads the menu scene again: a new menu visit of the same process (the screens are rebuilt,
  // the saved progress stays).
  void LoadMenu() {
    engine::SceneManager::Reset();
    engine::SceneManager::Register("Menu", [this](engine::Scene&) { Build(); });
    engine::SceneManager::LoadScene("Menu");
    test_ui::Frame();
    test_ui::Frame();  // the scene's behaviours start
  }

  std::string tipText() const { return tip_ && tip_->gameObject()->activeSelf() ? tip_->txt_Notice : ""; }
  void CloseTip() {
    if (tip_) tip_->Deactivate();
  }
  bool BusyShown() const { return chry_ && chry_->activeSelf(); }

  GameObject* Template(const std::string& name) {
    templates_.push_back(GameObject::CreateTemplate(name));
    GameObject* t = templates_.back().get();
    t->AddComponent<engine::RectTransform>();
    return t;
  }
  static GameObject* Child(GameObject* parent, const std::string& name, engine::Vector2 size = {100, 100}) {
    if (parent->isTemplate()) {
      GameObject* o = GameObject::CreateTemplateChild(*parent, name);
      o->AddComponent<engine::RectTransform>()->setSizeDelta(size);
      return o;
    }
    return engine::CreateUIObject(name, parent, size);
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
  GameObject* canvas_ = nullptr;
  std::vector<std::string> events;  // analytics event ids sent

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
    chry_ = engine::CreateUIObject("Chry", canvas_);
    chry_->SetActive(false);
    std::vector<engine::ClipRef> sounds;
    for (int i = 0; i < 8; ++i) sounds.emplace_back(engine::AudioClip::Silent("s" + std::to_string(i), 1));
    UIController::Instance().Init(l1, l2, chry_, nullptr, sounds);
  }

  Panel_Tip* tip_ = nullptr;
  GameObject* chry_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> templates_;
};

}  // namespace hangar_test
