#include "game/core/autopilot/battle_pilot.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/core/scene/battle_placeholder.h"
#include "game/ui/menus/panel_title.h"

namespace AutopilotSteps {

void Battle::Enter(std::any param) {
  const int* stage = std::any_cast<int>(&param);
  stage_ = stage ? *stage : 0;
  pressed_ = false;
}

void Battle::Update() {
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene) return;
  if (scene->name() != Panel_Title::kBattleScene) {
    owner.ChangeStatus(Autopilot::AutopilotStates::BackToMenu, Autopilot::BattleReport{stage_, "battle placeholder left"});
    return;
  }
  if (pressed_) return;
  const BattlePlaceholder* battle = scene->FindObjectOfType<BattlePlaceholder>();
  if (battle) pressed_ = owner.Press(battle->m_ExitButton.Get());
}

std::string Battle::Waiting() const {
  return pressed_ ? "the way out of the battle after exit" : "the battle placeholder's exit button, usable";
}

}  // namespace AutopilotSteps
