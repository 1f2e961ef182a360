#pragma once
// A menu scene for the hangar, shop, reborn and timed-offer tests: a new player (see
// MenuTestBase) whose gold before the battle is the gold it has, a desktop with a network, a
// canvas with the message box and a busy overlay, a recording analytics service, and UIController
// started with the screens a test builds.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/register.h"
#include "engine/services/analytics.h"
#include "engine/services/device.h"
#include "engine/services/rewarded_video.h"
#include "engine/ui/register.h"
#include "game/core/services/sdk_controller.h"
#include "menu_test_base.h"

namespace hangar_test {

using engine::GameObject;
using menu_test::Day;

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

class HangarMenuTest : public menu_test::MenuTestBase {
 protected:
  HangarMenuTest() : MenuTestBase(11) {}

  void SetUp() override {
    MenuTestBase::SetUp();
    engine::Device::OverrideMobile(false);
    engine::Device::OverrideNetworkReachable(true);
    engine::RegisterRenderComponents();
    engine::RegisterUIComponents();
    events.clear();
    engine::Analytics::Install(std::make_unique<EventLog>(events));
    PlayerData::BeforeBattleGold = PlayerData::Account.Gold;
    BeforeScene();
    LoadMenu();
  }
  void TearDown() override {
    MenuTestBase::TearDown();
    engine::Device::OverrideMobile(std::nullopt);
    engine::Device::OverrideNetworkReachable(std::nullopt);
    engine::RewardedVideoService::Install(nullptr);
    engine::Analytics::Install(nullptr);
  }

  // Changes the new player's progress before the scene is built.
  virtual void BeforeScene() {}
  // Adds the screens under `canvas` and lists them.
  virtual void BuildScreens(GameObject* canvas, UIController::Objects& level1, UIController::Objects& level2) = 0;

  // Loads the menu scene again: a new menu visit of the same process (the screens are rebuilt,
  // the saved progress stays). The second frame starts the scene's behaviours.
  void LoadMenu() { LoadScene([this] { Build(); }, 2); }

  bool BusyShown() const { return chry_ && chry_->activeSelf(); }

  GameObject* canvas_ = nullptr;
  std::vector<std::string> events;  // analytics event ids sent

 private:
  void Build() {
    canvas_ = NewCanvas();
    UIController::Objects l1, l2;
    BuildScreens(canvas_, l1, l2);
    AddTip(canvas_, l2);
    chry_ = engine::CreateUIObject("Chry", canvas_);
    chry_->SetActive(false);
    UIController::Instance().Init(l1, l2, chry_, nullptr, SilentSounds());
  }

  GameObject* chry_ = nullptr;
};

}  // namespace hangar_test
