#pragma once
// A menu scene for the main-menu tests: a new player (see MenuTestBase) with an empty roster, the
// real figure template and the menus' skeletons from the content, and the home page on a canvas.
// A test fills the roster, then builds with Start().
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/core/json.h"
#include "engine/resources/resources.h"
#include "game/core/scene/game_app.h"
#include "game/ui/framework/ui_animate_unit.h"
#include "game/ui/framework/ui_effects.h"
#include "game/ui/menus/panel_home.h"
#include "menu_test_base.h"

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

class MainMenuTest : public menu_test::MenuTestBase {
 protected:
  void SetUp() override {
    MenuTestBase::SetUp();
    GameApp::Register();
    PlayerData::Actors.Items.Clear();
    PlayerData::Actors.HistoryLevel.Clear();
  }

  // Builds the scene with the roster as it stands.
  void Start() { LoadScene([this] { Build(); }); }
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

  GameObject* canvas = nullptr;
  GameObject* row = nullptr;
  Panel_Home* home = nullptr;
  TutorialScale* mergePointer = nullptr;
  TutorialScale* upgradePointer = nullptr;

 private:
  void Build() {
    canvas = NewCanvas();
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
