#include "game/ui/battle/pause_panel.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "game/core/language.h"
#include "game/core/sound/audio_manager.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"

void PausePanel::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_ResumeButton", m_ResumeButton);
  v.Field("m_ExitButton", m_ExitButton);
  v.Field("m_StageName", m_StageName);
  v.Field("m_StageInfo", m_StageInfo);
}

void PausePanel::Awake() {
  if (engine::Button* b = m_ResumeButton.Get()) b->onClick.AddListener([this] { OnResumeClick(); });
  if (engine::Button* b = m_ExitButton.Get()) b->onClick.AddListener([this] { OnExitClick(); });
}

// stand-in: the enemy heads of the stage come with the battle interface.
void PausePanel::Show() {
  showing = true;
  engine::Time::setTimeScale(0);
  gameObject()->SetActive(true);
  if (const auto* row = ConfigTables::关卡::Items.Find(PlayerData::CurrStageLv)) {
    if (engine::Text* t = m_StageName.Get()) t->text = Language::GetValue(row->关卡名);
    if (engine::Text* t = m_StageInfo.Get()) t->text = Language::GetValue(row->关卡说明);
  }
}

void PausePanel::OnResumeClick() {
  showing = false;
  engine::Time::setTimeScale(1);
  gameObject()->SetActive(false);
}

void PausePanel::OnExitClick() {
  // Time runs again on the way out: the menus after the battle would otherwise stand frozen.
  showing = false;
  engine::Time::setTimeScale(1);
  if (AudioManager::HasInstance()) AudioManager::Instance().StopMusic();
  engine::SceneManager::LoadScene(kExitScene);
}
