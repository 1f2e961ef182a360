/*
 * Fills the pop-up from the pending unlock in PlayerData::UnlockCharacter each time it is shown,
 * and wires its close button.
 */
#include "game/ui/framework/panel_unlock.h"

#include "game/core/helper.h"
#include "game/core/language.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/framework/ui_animate_unit.h"

void Panel_Unlock::Awake() {
  if (engine::Button* close = m_CloseButton.Get()) close->onClick.AddListener([this] { OnCloseClick(); });
}

std::string Panel_Unlock::Announcement(int characterId) {
  const ConfigData::角色Data* row = ConfigTables::角色::Items.Find(characterId);
  std::string text = kAnnouncement;
  // An unknown id leaves the name empty, so the text starts with the line break.
  text.replace(text.find("{0}"), 3, row ? Language::GetValue(row->角色) : "");
  return text;
}

void Panel_Unlock::BeforeShow() {
  const int unlocked = PlayerData::UnlockCharacter;
  // 0 means nothing is pending: the pop-up still fades in, with its former figure and text.
  if (unlocked == 0) return;
  if (UIAnimateUnit* figure = m_AnimateUnit.Get())
    figure->SetCharacter(unlocked, -1, Helper::GetTrainningAnimationName(unlocked), true, false);
  if (engine::Text* name = m_CharacterName.Get()) name->text = Announcement(unlocked);
  PlayerData::UnlockCharacter = 0;
}
