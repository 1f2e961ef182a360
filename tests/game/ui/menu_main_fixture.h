#pragma once
// A menu scene for the main-menu tests: a fresh settings store and a new player with an empty
// roster, the clock fixed at noon, the real figure template and placeholder skeletons from the
// content, and the home page on a canvas. A test fills the roster, then builds with Start().
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "frame_stepper.h"
#include "game/core/scene/game_app.h"
#include "game/data/save/player_data.h"
#include "game/ui/framework/ui_animate_unit.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/framework/ui_effects.h"
#include "game/ui/menus/panel_home.h"

namespace menu_main_test {

using engine::GameObject;

inline constexpr int kSkeletonIds[] = {10101, 10102, 10103, 0, 10111, 10112, 10121, 10122, 10123};

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    GameApp::Register();
    engine::Random::Seed(7);
    engine::Clock::SetFixed(engine::Clock::FromDate({2026, 12, 27, 12, 0, 0}));
    dir_ = std::filesystem::temp_directory_path() / ("main_menu_test_" + engine::NewGuidText());
    std::filesystem::create_directories(dir_);
    ASSERT_TRUE(engine::Prefs::Open(dir_ / "prefs.db"));
    engine::Audio::UseSilent();
    PlayerData::ResetForTests();
    PlayerData::Init(true);
    PlayerData::Actors.Items.Clear();
    PlayerData::Actors.HistoryLevel.Clear();
  }
  void TearDown() override {
    engine::Tweens::KillAll();
    engine::SceneManager::Reset();
    PlayerData::ResetForTests();
    engine::Prefs::Close();
    engine::Clock::UseSystemClock();
    std::filesystem::remove_all(dir_);
  }

  // Builds the scene with the roster as it stands.
  void Start() {
    engine::SceneManager::Reset();
    engine::SceneManager::Register("Menu", [this](engine::Scene&) { Build(); });
    engine::SceneManager::LoadScene("Menu");
    test_ui::Frame();
  }
  PlayerDataClass::Actor& Own(uint32_t cfgId, uint32_t level = 0) {
    PlayerDataClass::Actor& a = PlayerData::NewActorItem(cfgId, static_cast<int>(PlayerData::Actors.Items.Count()));
    a.Level = level;
    return a;
  }
  // A free figure from the pool, shown under the canvas.
  UIAnimateUnit* Figure() {
    UIAnimateUnit* unit = UIController::Instance().CreateUIAnimationUnit();
    unit->transform().SetParent(&canvas->transform(), false);
    unit->gameObject()->SetActive(true);
    return unit;
  }
  std::vector<UIAnimateUnit*> RowFigures() const {
    std::vector<UIAnimateUnit*> out;
    for (GameObject* c : row->transform().children())
      if (c->activeSelf()) out.push_back(c->GetComponent<UIAnimateUnit>());
    return out;
  }
  static void Minutes(double m) { engine::Clock::AdvanceSeconds(m * 60); }

  std::filesystem::path dir_;
  GameObject* canvas = nullptr;
  GameObject* row = nullptr;
  Panel_Home* home = nullptr;
  TutorialScale* mergePointer = nullptr;
  TutorialScale* upgradePointer = nullptr;

 private:
  void Build() {
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* page = engine::CreateUIObject("Home", canvas, {1920, 1080});
    page->SetActive(false);
    home = page->AddComponent<Panel_Home>();
    row = engine::CreateUIObject("Squad", page, {1200, 200});
    home->m_ActorGroup = row;
    home->m_ProfitGoldText = engine::CreateUIObject("Income", page)->AddComponent<engine::Text>();
    auto pointer = [&](const char* name) {
      GameObject* o = engine::CreateUIObject(name, page);
      o->SetActive(false);
      return o->AddComponent<TutorialScale>();
    };
    mergePointer = pointer("MergePointer");
    upgradePointer = pointer("UpgradePointer");
    home->m_Tutorial4 = mergePointer;
    home->m_Tutorial5 = upgradePointer;
    std::vector<engine::Ref<engine::SkeletonDataAsset>> skeletons;
    for (int id : kSkeletonIds)
      skeletons.push_back(id ? engine::Resources::Load<engine::SkeletonDataAsset>("Figures/Placeholder/Hero" + std::to_string(id))
                             : engine::Ref<engine::SkeletonDataAsset>());
    UIController::Instance().Init({}, {}, nullptr, nullptr, {});
    UIController::Instance().SetCharacterAnimations(skeletons, engine::Resources::Load<GameObject>("Prefabs/UI/UIAnimateUnit"));
  }
};

}  // namespace menu_main_test
