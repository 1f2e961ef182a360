#pragma once
// A menu scene for the main-menu tests: a fresh settings store and a new player with an empty
// roster, the clock fixed at noon, the real figure template and the menus' skeletons from the
// content, and the home page on a canvas. A test fills the roster, then builds with Start().
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/guid.h"
#include "engine/core/json.h"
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

// The menus' skeleton list and enlargements, as the main menu's content gives them.
struct MenuFigureList {
  std::vector<engine::Ref<engine::SkeletonDataAsset>> skeletons;
  std::vector<float> scales;
};
inline MenuFigureList MenuFigures() {
  std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "content/Scenes/MainScene/main.json");
  const engine::Json scene = engine::Json::parse(in, nullptr, false);
  MenuFigureList out;
  if (!scene.is_object()) return out;
  for (const engine::Json& c : scene["components"]) {
    if (c.value("type", "") != "Panel_Main") continue;
    for (const engine::Json& path : c["m_Animations"])
      out.skeletons.push_back(path.is_string() ? engine::Resources::Load<engine::SkeletonDataAsset>(path.get<std::string>())
                                               : engine::Ref<engine::SkeletonDataAsset>());
    for (const engine::Json& scale : c["m_AnimationScales"]) out.scales.push_back(scale.get<float>());
  }
  return out;
}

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
    const MenuFigureList figures = MenuFigures();
    UIController::Instance().Init({}, {}, nullptr, nullptr, {});
    UIController::Instance().SetCharacterAnimations(figures.skeletons, engine::Resources::Load<GameObject>("Prefabs/UI/UIAnimateUnit"),
                                                    figures.scales);
  }
};

}  // namespace menu_main_test
