#include "game/core/autopilot/battle_pilot.h"

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/core/scene/game_app.h"
#include "game/stage/stage_manager.h"
#include "game/ui/battle/battle_end_panel.h"

namespace AutopilotSteps {

namespace {
constexpr engine::KeyCode kSteerKey = engine::KeyCode::D;
}  // namespace

void Battle::Enter(std::any param) {
  const int* stage = std::any_cast<int>(&param);
  stage_ = stage ? *stage : 0;
  outcome_.clear();
  keyDown_ = pressed_ = endless_ = false;
}

std::string Battle::EndlessResult() const {
  return "endless road played, " + std::to_string(blocks_) + " blocks placed, " + std::to_string(kills_) + " kills, gold " +
         std::to_string(gold_) + ",";
}

void Battle::Steer(const StageManager& battle) {
  // A tap on the stick: down for one frame, up the next. The lesson ends at the first one.
  if (keyDown_) {
    engine::Input::SetKey(kSteerKey, false);
    keyDown_ = false;
    return;
  }
  if (battle.States() == StageManager::StageManagerStates::Tutorial) {
    engine::Input::SetKey(kSteerKey, true);
    keyDown_ = true;
  }
}

void Battle::Update() {
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene) return;
  if (scene->name() != GameApp::kBattleScene) {
    if (keyDown_) engine::Input::SetKey(kSteerKey, false);
    owner.ChangeStatus(Autopilot::AutopilotStates::BackToMenu,
                       Autopilot::BattleReport{stage_, outcome_.empty() ? "left" : outcome_});
    return;
  }
  const StageManager* battle = scene->FindObjectOfType<StageManager>();
  if (!battle) return;
  if (stage_ == 0) stage_ = battle->StageId();
  Steer(*battle);
  const auto state = battle->States();
  if (state == StageManager::StageManagerStates::Infinite) {
    endless_ = true;
    blocks_ = battle->TotalBlockCount();
    kills_ = battle->KillEnemyCount;
    gold_ = battle->GoldValue;
  }
  if (state != StageManager::StageManagerStates::Finish && state != StageManager::StageManagerStates::Over) return;
  outcome_ = state == StageManager::StageManagerStates::Finish ? "won" : "lost";
  if (pressed_) return;
  const BattleEndPanel* end = battle->GetBattleEndPanel();
  if (end) pressed_ = owner.Press(end->m_QuitBtn.Get());
}

std::string Battle::Waiting() const {
  if (pressed_) return "the way out of the battle after the end panel's quit";
  if (!outcome_.empty()) return "the end panel's quit button, usable";
  return "the end of the battle";
}

}  // namespace AutopilotSteps
