#include "game/autopilot/autopilot_steps.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/aircraft/plane.h"
#include "game/autopilot/campaign.h"
#include "game/autopilot/screen.h"
#include "game/core/helper.h"
#include "game/core/scene/game_app.h"
#include "game/core/scene/loading_scene.h"
#include "game/data/save/player_data.h"
#include "game/stage/stage_manager.h"
#include "game/ui/menus/panel_main.h"
#include "game/ui/menus/panel_title.h"

namespace AutopilotSteps {

namespace {

using AutopilotScreen::Find;
bool InScene(const char* name) { return AutopilotScreen::In(name); }

// The amount in plain digits ("1000" for the stored "0001").
std::string GoldText(const std::string& gold) {
  std::string digits = Helper::ReverseNumber(gold);
  return digits.empty() ? "0" : digits;
}

// " (how it was lost)" after a lost battle's outcome, when the watch saw how.
std::string HowLost(const Autopilot& pilot, const std::string& outcome) {
  return outcome == "lost" && !pilot.battleEnd().empty() ? " (" + pilot.battleEnd() + ")" : "";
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
  pressed_ = owner.Press(loading->m_EnterButton.Get());
}

std::string EnterGame::Waiting() const {
  return pressed_ ? "the menus to open after Enter" : "the loading scene's Enter button, ready and usable";
}

// ---- StartStage ----

void StartStage::Enter(std::any) { pressed_ = false; }

void StartStage::Update() {
  if (InScene(Panel_Title::kBattleScene)) {
    owner.BeginBattle(PlayerData::CurrStageLv);
    return;
  }
  if (pressed_) {
    // A player who has cleared a stage: the main menu, and the next stage from the chapter map.
    const Panel_Main* main = Find<Panel_Main>();
    if (main && !main->IsFading()) {
      if (owner.campaign()) owner.ChangeStatus(States::Spend);
      else owner.ChangeStatus(States::ChooseStage, std::min(PlayerData::Account.StageLv + 1, GameApp::kLastStage));
    }
    return;
  }
  if (Campaign* campaign = owner.campaign(); campaign && !campaign->StageProblem().empty()) {
    owner.GiveUp(campaign->StageProblem());
    return;
  }
  const Panel_Title* title = Find<Panel_Title>();
  if (title && !title->IsFading()) pressed_ = owner.Press(title->m_PlayButton.Get());
}

std::string StartStage::Waiting() const {
  return pressed_ ? "the battle after play" : "the title's play button, shown and usable";
}

// ---- WatchedBattle ----

void WatchedBattle::Enter(std::any param) {
  lessonShown_ = tapDown_ = false;
  playFrames_ = 0;
  owner.NoteBattleEnd("");
  pilot_.Enter(std::move(param));
}

void WatchedBattle::Update() {
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  const StageManager* battle = scene && scene->name() == GameApp::kBattleScene ? BattleOf(scene) : nullptr;
  if (battle) {
    Watch(*battle);
    if (owner.idle() && IdleHolds(*battle)) return;
  }
  pilot_.Update();
}

void WatchedBattle::Watch(const StageManager& battle) {
  const auto state = battle.States();
  if (state == StageManager::StageManagerStates::Tutorial && !lessonShown_) {
    lessonShown_ = true;
    owner.NoteRoad("the lesson");
  }
  // Play is under way once the aircraft has shown up (and the lesson, if any, is over).
  const Plane* plane = battle.GetPlane();
  const bool flown = plane && plane->states != Plane::PlaneStates::ShowUp;
  if (battle.IsPlaying() && flown && ++playFrames_ == kPlayShownAfter) owner.NoteRoad("the play under way");
  // A timed-out aircraft goes down with health left; a destroyed one has none.
  if (plane && plane->dead && owner.battleEnd().empty())
    owner.NoteBattleEnd(plane->CurrentHp() > 0 ? "the time ran out" : "the aircraft was destroyed");
}

bool WatchedBattle::IdleHolds(const StageManager& battle) {
  // The lesson's tap: down one frame, up the next (right on the stick, as a player's first move).
  constexpr engine::KeyCode kTapKey = engine::KeyCode::D;
  if (tapDown_) {
    engine::Input::SetKey(kTapKey, false);
    tapDown_ = false;
    return true;
  }
  const auto state = battle.States();
  if (state == StageManager::StageManagerStates::Tutorial) {
    engine::Input::SetKey(kTapKey, true);
    tapDown_ = true;
    return true;
  }
  return state != StageManager::StageManagerStates::Finish && state != StageManager::StageManagerStates::Over;
}

// ---- BackToMenu ----

void BackToMenu::Enter(std::any param) {
  framesOnMenu_ = 0;
  if (auto* report = std::any_cast<Autopilot::BattleReport>(&param)) report_ = *report;
}

void BackToMenu::Update() {
  if (!InScene(LoadingScene::kMenuScene)) {  // still on the way through "AfterBattle"
    framesOnMenu_ = 0;
    return;
  }
  ++framesOnMenu_;
  const Panel_Main* main = Find<Panel_Main>();
  if (owner.campaign()) {
    if (main && !main->IsFading()) CampaignGoesOn();
    return;
  }
  // The menu scene's first frame is drawn before its screens start (and their fade-ins with
  // them): the road ends on the screen the player sees, faded in. A player who has cleared no
  // stage is shown the title, the others the main menu.
  if (framesOnMenu_ <= kMenuStartFrames) return;
  const Panel_Title* title = Find<Panel_Title>();
  const char* screen = AutopilotScreen::Shown(main) && !main->IsFading()     ? "the main menu"
                       : AutopilotScreen::Shown(title) && !title->IsFading() ? "the title"
                                                                             : nullptr;
  if (!screen) return;
  owner.Finish("stage " + std::to_string(report_.stage) + " " + report_.outcome + HowLost(owner, report_.outcome) +
               ", back on " + screen + " after " + std::to_string(owner.frames()) + " frames, gold " +
               GoldText(PlayerData::Account.Gold));
}

void BackToMenu::CampaignGoesOn() {
  Campaign& campaign = *owner.campaign();
  const Campaign::Next next = campaign.OnBackOnMenu(report_.outcome);
  if (next == Campaign::Next::Spend) {
    owner.ChangeStatus(States::Spend);
    return;
  }
  const std::string summary = campaign.Summary();
  engine::Log::Info(summary);
  std::printf("%s\n", summary.c_str());
  if (next == Campaign::Next::Won)
    owner.Finish("campaign of stages " + std::to_string(campaign.plan().first) + "-" +
                 std::to_string(campaign.plan().last) + " won, back on the main menu after " +
                 std::to_string(owner.frames()) + " frames, gold " + GoldText(PlayerData::Account.Gold));
  else
    owner.GiveUp("stage " + std::to_string(campaign.stage()) + " lost on all " +
                 std::to_string(CampaignPlan::kAttempts) + " attempts" + HowLost(owner, "lost"));
}

}  // namespace AutopilotSteps
