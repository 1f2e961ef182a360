/*
 * Fills the stage label and wires the exit button at start; each reference is checked separately,
 * so either may be unset.
 */
#include "game/core/scene/battle_placeholder.h"

#include "engine/scene/scene_manager.h"
#include "game/data/save/player_data.h"

void BattlePlaceholder::Start() {
  if (engine::Text* label = m_StageLabel.Get()) label->text = "Stage " + std::to_string(PlayerData::CurrStageLv);
  if (engine::Button* exit = m_ExitButton.Get()) exit->onClick.AddListener([this] { OnExitClick(); });
}

void BattlePlaceholder::OnExitClick() { engine::SceneManager::LoadScene(kExitScene); }
