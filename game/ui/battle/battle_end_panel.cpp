#include "game/ui/battle/battle_end_panel.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/core/helper.h"
#include "game/core/sound/audio_manager.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/stage_manager.h"

void BattleEndPanel::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_Title", m_Title);
  v.Field("m_Summary", m_Summary);
  v.Field("m_QuitButton", m_QuitButton);
}

void BattleEndPanel::Awake() {
  if (engine::Button* quit = m_QuitButton.Get()) quit->onClick.AddListener([this] { OnQuitBtnClick(); });
}

void BattleEndPanel::Show(StageManager* _stageManager) {
  stageManager = _stageManager;
  victory = stageManager && stageManager->States() == StageManager::StageManagerStates::Finish;
  shown = true;
  gameObject()->SetActive(true);
  ShowPanel();
}

// stand-in: the reward with its kill rate, repair costs and video offer comes with the battle
// interface; this panel raises the cleared stage on a first clear and pays the battle's gold.
void BattleEndPanel::ShowPanel() {
  if (victory && PlayerData::CurrStageLv == PlayerData::Account.StageLv + 1) {
    if (const auto* row = ConfigTables::关卡::Items.Find(PlayerData::CurrStageLv)) PlayerData::UnlockCharacter = row->新兵种;
    ++PlayerData::Account.StageLv;
    PlayerData::Account.Save();
  }
  const int kills = stageManager ? stageManager->KillEnemyCount : 0;
  const int all = stageManager ? stageManager->AllEnemyCount : 0;
  const int gold = stageManager ? stageManager->GoldValue : 0;
  if (engine::Text* title = m_Title.Get()) title->text = victory ? "Victory!" : "Defeat";
  if (engine::Text* summary = m_Summary.Get())
    summary->text = "Kills " + std::to_string(kills) + " / " + std::to_string(all) + "\nGold " + std::to_string(gold);
}

void BattleEndPanel::OnQuitBtnClick() {
  // One payout, whatever presses the button twice.
  if (quitting) return;
  quitting = true;
  const int gold = stageManager ? stageManager->GoldValue : 0;
  if (gold > 0) {
    PlayerData::Account.Gold = Helper::Add(PlayerData::Account.Gold, Helper::IntegerToString(static_cast<uint64_t>(gold)));
    PlayerData::Account.Save();
  }
  if (AudioManager::HasInstance() && stageManager && stageManager->BtnClip())
    AudioManager::Instance().PlaySound(stageManager->BtnClip().Get());
  engine::SceneManager::LoadScene(kExitScene);
}
