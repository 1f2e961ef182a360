/*
 * Takes the run from the loading scene through the title into a battle, and afterwards from the
 * main menu to the result line. The steps poll the active scene, and it is the arrival of the next
 * scene that moves them on, not the press that asked for it. In the two steps that press, pressed_
 * prevents a second press while the change is under way, and Enter clears it for a new visit.
 */
#include "game/core/autopilot/autopilot_steps.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/core/helper.h"
#include "game/core/scene/loading_scene.h"
#include "game/data/save/player_data.h"
#include "game/ui/menus/panel_main.h"
#include "game/ui/menus/panel_title.h"

namespace AutopilotSteps {

namespace {

bool InScene(const char* name) {
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene && scene->name() == name;
}

template <class T>
T* Find() {
  // No active scene and no such object both give null, so callers simply try again next frame.
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene ? scene->FindObjectOfType<T>() : nullptr;
}

// The amount in plain digits ("1000" for the stored "0001").
std::string GoldText(const std::string& gold) {
  std::string digits = Helper::ReverseNumber(gold);
  // An empty amount would leave a gap at the end of the result line.
  return digits.empty() ? "0" : digits;
}

}  // namespace

// ---- EnterGame ----

void EnterGame::Enter(std::any) { pressed_ = false; }

void EnterGame::Update() {
  if (InScene(LoadingScene::kMenuScene)) {
    owner.ChangeStatus(States::StartStage);
    return;
  }
  if (pressed_) return;
  const LoadingScene* loading = Find<LoadingScene>();
  // A player presses Enter once the label says the menus are ready.
  if (!loading || loading->ProgressValue < 1.0f) return;
  // Press returns false while the button cannot be used, so the try repeats each frame until one
  // takes.
  pressed_ = owner.Press(loading->m_EnterButton.Get());
}

std::string EnterGame::Waiting() const {
  return pressed_ ? "the menus to open after Enter" : "the loading scene's Enter button, ready and usable";
}

// ---- StartStage ----

void StartStage::Enter(std::any) { pressed_ = false; }

void StartStage::Update() {
  if (InScene(Panel_Title::kBattleScene)) {
    // Battle::Enter accepts the stage only as an int; with anything else it starts from 0 and asks
    // the battle.
    owner.ChangeStatus(States::Battle, PlayerData::CurrStageLv);
    return;
  }
  if (pressed_) {
    const Panel_Main* main = Find<Panel_Main>();
    if (main && !main->IsFading())
      owner.GiveUp("play opened the main menu (a stage is cleared); stages are chosen on the chapter map, "
                   "which the autopilot does not play yet");
    return;
  }
  const Panel_Title* title = Find<Panel_Title>();
  if (title && !title->IsFading()) pressed_ = owner.Press(title->m_PlayButton.Get());
}

std::string StartStage::Waiting() const {
  return pressed_ ? "the battle after play" : "the title's play button, shown and usable";
}

// ---- BackToMenu ----

void BackToMenu::Enter(std::any param) {
  // A param of another type leaves the previous report_ as it was.
  if (auto* report = std::any_cast<Autopilot::BattleReport>(&param)) report_ = *report;
}

void BackToMenu::Update() {
  if (!InScene(LoadingScene::kMenuScene)) return;  // still on the way through "AfterBattle"
  const Panel_Main* main = Find<Panel_Main>();
  if (!main || main->IsFading()) return;
  // For stage 3 won, 5000 frames and a stored "0521", this reads "stage 3 won, back on the main
  // menu after 5000 frames, gold 1250".
  owner.Finish("stage " + std::to_string(report_.stage) + " " + report_.outcome + ", back on the main menu after " +
               std::to_string(owner.frames()) + " frames, gold " + GoldText(PlayerData::Account.Gold));
}

}  // namespace AutopilotSteps
