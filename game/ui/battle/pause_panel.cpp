/*
 * Freezes the game while the pause screen is open and shows the stage's details and its enemies.
 * PausePanel looks up the stage row and builds one EnemyHead per enemy kind; tapping a head goes
 * back through PausePanel, which swaps the stage details for the EnemyInfoPanel card. Closing the
 * card swaps them back. The head's total and the card's list both come from the same walk over the
 * stage's effects, EachEffectOn. Show and Hide set the time scale to 0 and 1, so each Show needs a
 * matching Hide before play can go on.
 */
#include "game/ui/battle/pause_panel.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "game/core/helper.h"
#include "game/core/language.h"
#include "game/core/sound/audio_manager.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/cells.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/stage_manager.h"

using ConfigTables::Cells::ParseInt;
using ConfigTables::Cells::Split;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* go = o.Get()) go->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.Get()) text->text = s;
}
void PlayClick(StageManager* sm) {
  // Stays silent when there is no audio manager, stage or clip, so buttons work without sound.
  if (AudioManager::HasInstance() && sm && sm->BtnClip()) AudioManager::Instance().PlaySound(sm->BtnClip().Get(), 1, false);
}

// Walks the stage's effects ("id,level#id,level"); for each entry whose effect applies to
// `enemyId`, hands over the effect row, the level as written and its number. A bad effect id or
// an effect the table lacks is logged; with stopOnError the walk ends there and returns false.
template <class Fn>
bool EachEffectOn(int enemyId, const ConfigData::关卡Data& data, bool stopOnError, Fn fn) {
  // A lone "0" in the table means the stage has no effects, which counts as success.
  if (data.特效 == "0") return true;
  const std::string stageError = "关卡配置表里特效信息配置不对，关卡ID:" + std::to_string(data.关卡);
  // With "3,2#5,1", where effect 3 applies to this enemy and effect 5 to another, fn is called
  // once, with level 2.
  for (std::string_view entry : Split(data.特效, '#')) {
    const auto fields = Split(entry, ',');
    int effectId = 0;
    if (!ParseInt(fields[0], effectId)) {
      engine::Log::Error(stageError);
      if (stopOnError) return false;
      continue;
    }
    const ConfigData::特效Data* effect = ConfigTables::特效::Items.Find(effectId);
    if (!effect) {
      engine::Log::Error("特效配置表里没有这个ID:" + std::to_string(effectId));
      if (stopOnError) return false;
      continue;
    }
    // Compared as text, so the table cell must hold exactly this one id, with no spaces or leading
    // zeros.
    if (effect->适用角色 != std::to_string(enemyId)) continue;
    const std::string_view lvText = fields.size() > 1 ? fields[1] : std::string_view{};
    int lv = 0;
    // A level that cannot be read counts as 0 and the effect is still handed over. Unlike a bad
    // effect id, it does not end the walk, even with stopOnError.
    if (!ParseInt(lvText, lv)) {
      engine::Log::Error(stageError);
      lv = 0;
    }
    fn(*effect, std::string(lvText), lv);
  }
  return true;
}

}  // namespace

// ---- PausePanel ----------------------------------------------------------------------------------

void PausePanel::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_StageManager", m_StageManager);
  v.Field("m_StageLabel", m_StageLabel);
  v.Field("m_StageTitle", m_StageTitle);
  v.Field("m_ResumeBtn", m_ResumeBtn);
  v.Field("m_ExitBtn", m_ExitBtn);
  v.Field("m_EnemiesParent", m_EnemiesParent);
  v.Field("m_ScrollRect", m_ScrollRect);
  v.Field("m_EnemyHeadPrefab", m_EnemyHeadPrefab);
  v.Field("m_StageInfoPanel", m_StageInfoPanel);
  v.Field("m_EnemyInfoPanel", m_EnemyInfoPanel);
}

void PausePanel::Awake() {
  // Show calls Awake itself, so the buttons are wired even if the panel has not been woken yet.
  // The flag keeps a second call from adding the listeners again, which would run each click
  // twice.
  if (wired) return;
  wired = true;
  if (engine::Button* b = m_ResumeBtn.Get()) b->onClick.AddListener([this] { OnResumeBtnClick(); });
  if (engine::Button* b = m_ExitBtn.Get()) b->onClick.AddListener([this] { OnExitBtnClick(); });
}

StageManager* PausePanel::Stage() const { return m_StageManager.Get(); }

void PausePanel::ClickSound() { PlayClick(Stage()); }

void PausePanel::Show() {
  Awake();
  showing = true;
  engine::Time::setTimeScale(0);
  gameObject()->SetActive(true);
  ShowStageInfoPanel();
  // Without a stage manager the player's current stage from the save data is used.
  const int stageId = Stage() ? Stage()->StageId() : PlayerData::CurrStageLv;
  const ConfigData::关卡Data* row = ConfigTables::关卡::Items.Find(stageId);
  // The panel is already open and the game stopped by now, so with an unknown stage the player can
  // still resume or exit; only the texts and heads are left as they were.
  if (!row) {
    engine::Log::Error("关卡id错误, 配置表中找不到id = " + std::to_string(stageId) + " 的关卡");
    return;
  }
  SetText(m_StageLabel, Language::GetValue(row->关卡名));
  SetText(m_StageTitle, Language::GetValue(row->关卡说明));
  ShowEnemyHeads(*row);
}

void PausePanel::ShowEnemyHeads(const ConfigData::关卡Data& row) {
  if (row.敌人兵种.empty()) {
    engine::Log::Error(" 配置表中找不到敌人兵种,id = " + std::to_string(row.关卡) + " 的关卡");
    return;
  }
  const engine::GameObject* parent = m_EnemiesParent.Get();
  // Heads are built once: if the parent already has children, a later Show keeps them. A "0" in
  // the row means no enemies to list.
  if (!parent || parent->transform().childCount() != 0 || row.敌人兵种 == "0") return;
  BuildHeads(row);
}

void PausePanel::BuildHeads(const ConfigData::关卡Data& row) {
  engine::GameObject* parent = m_EnemiesParent.Get();
  const auto kinds = Split(row.敌人兵种, ';');
  // Longer rows can be scrolled and get a width that grows with the number of kinds; shorter ones
  // keep a fixed width and stay still.
  const bool scroll = kinds.size() > kFixedRowKinds;
  if (engine::ScrollRect* s = m_ScrollRect.Get()) s->horizontal = scroll;
  if (auto* r = parent->GetComponent<engine::RectTransform>()) {
    const float width = scroll ? kHeadWidth * static_cast<float>(kinds.size()) : kFixedRowWidth;
    r->setSizeDelta({width, r->sizeDelta().y});
  }
  const engine::GameObject* prefab = m_EnemyHeadPrefab.Get();
  if (!prefab) return;
  for (std::string_view kind : kinds) {
    engine::GameObject* go = engine::Instantiate(*prefab, parent);
    go->SetActive(true);
    go->transform().setLocalScale({1, 1, 1});
    int id = 0;
    if (!ParseInt(kind, id)) {
      engine::Log::Error(" 配置表中敌人兵种中id不正确,id = " + std::to_string(row.关卡) + " 的关卡");
      return;
    }
    if (EnemyHead* head = go->GetComponent<EnemyHead>()) head->Show(id, row, GetAttributeCount(id, row), this);
  }
}

// Adds up the levels of the effects on this enemy, so levels 2 and 3 give 5. A bad or unknown
// effect id makes the whole result 0 instead of a partial sum.
int PausePanel::GetAttributeCount(int enemyId, const ConfigData::关卡Data& data) {
  int sum = 0;
  const bool ok = EachEffectOn(enemyId, data, true, [&](const ConfigData::特效Data&, const std::string&, int lv) { sum += lv; });
  return ok ? sum : 0;
}

void PausePanel::Hide() {
  showing = false;
  engine::Time::setTimeScale(1);
  gameObject()->SetActive(false);
}

void PausePanel::OnResumeBtnClick() {
  ClickSound();
  Hide();
}

void PausePanel::OnExitBtnClick() {
  ClickSound();
  if (AudioManager::HasInstance()) AudioManager::Instance().StopMusic();
  // Hiding first puts the time scale back to 1, so the next scene does not start frozen.
  Hide();
  engine::SceneManager::LoadScene(kExitScene);
}

void PausePanel::ShowStageInfoPanel() {
  SetActive(m_StageInfoPanel, true);
  // Turns the card off directly. Its own Hide calls back into this method, so using it here would
  // never end.
  if (EnemyInfoPanel* card = m_EnemyInfoPanel.Get()) card->gameObject()->SetActive(false);
}

void PausePanel::ShowEnemyInfoPanel(int enemyId, const ConfigData::关卡Data& data, PausePanel* pausePanel) {
  SetActive(m_StageInfoPanel, false);
  if (EnemyInfoPanel* card = m_EnemyInfoPanel.Get()) card->Show(enemyId, data, pausePanel);
}

// ---- EnemyHead -----------------------------------------------------------------------------------

void EnemyHead::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_EnemyImg", m_EnemyImg);
  v.Field("m_AttributeCountLable", m_AttributeCountLable);
  v.Field("m_Sprites", m_Sprites);
  v.Field("m_Portraits", m_Portraits);
  v.Field("m_ShowInfoBtn", m_ShowInfoBtn);
}

void EnemyHead::Awake() {
  if (wired) return;
  wired = true;
  if (engine::Button* b = m_ShowInfoBtn.Get()) b->onClick.AddListener([this] { OnShowInfoBtnClick(); });
}

void EnemyHead::Show(int configid, const ConfigData::关卡Data& data, int count, PausePanel* pausePanel) {
  // Wires the button before first use, for a head that has just been created from the prefab.
  Awake();
  mConfigID = configid;
  // Only the address is kept, so the row must outlive the head. BuildHeads passes on a row that
  // Show found in the config table, not a temporary copy.
  mData = &data;
  mPausePanel = pausePanel;
  SetText(m_AttributeCountLable, std::to_string(count));
  // A negative index turns into a huge number here, so it fails the size check below and matches
  // no portrait.
  const size_t index = static_cast<size_t>(Helper::GetEnemyHeadIndex(configid));
  if (engine::Image* img = m_EnemyImg.Get(); img && index < m_Sprites.size()) {
    // Dropped along with the path change, so the old picture is not kept for the new enemy.
    img->sprite.reset();
    img->spritePath = m_Sprites[index];
  }
  // Goes through all portraits, not just the matching one, so the one shown for an earlier enemy
  // is turned off.
  for (size_t i = 0; i < m_Portraits.size(); ++i) SetActive(m_Portraits[i], i == index);
}

void EnemyHead::OnShowInfoBtnClick() {
  if (!mPausePanel || !mData) return;
  mPausePanel->ShowEnemyInfoPanel(mConfigID, *mData, mPausePanel);
  mPausePanel->ClickSound();
}

// ---- EnemyInfoPanel ------------------------------------------------------------------------------

void EnemyInfoPanel::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_EnemyName", m_EnemyName);
  v.Field("m_AttributesCountLabel", m_AttributesCountLabel);
  v.Field("m_GroupTransform", m_GroupTransform);
  v.Field("m_AttributesLabels", m_AttributesLabels);
  v.Field("m_AttributesLvs", m_AttributesLvs);
  v.Field("m_AttributesObjs", m_AttributesObjs);
  v.Field("m_SkeletonDatas", m_SkeletonDatas);
  v.Field("m_CloseBtn", m_CloseBtn);
}

void EnemyInfoPanel::Awake() {
  if (wired) return;
  wired = true;
  if (engine::Button* b = m_CloseBtn.Get()) b->onClick.AddListener([this] { OnCloseBtnClick(); });
}

void EnemyInfoPanel::Show(int enemyId, const ConfigData::关卡Data& data, PausePanel* pausePanel) {
  Awake();
  mPausePanel = pausePanel;
  gameObject()->SetActive(true);
  // The card still holds this enemy's details from last time, so it only needs to be shown again.
  // The check comes after SetActive for that reason, and it looks at the enemy id alone, not at
  // the stage row.
  if (enemyId == mEnemyID) return;
  mEnemyID = enemyId;
  const ConfigData::角色Data* character = ConfigTables::角色::Items.Find(enemyId);
  // An enemy missing from the character table is shown by its number.
  SetText(m_EnemyName, character ? Language::GetValue(character->角色) : std::to_string(enemyId));
  SetText(m_AttributesCountLabel, "0");
  SetSkeletonDataAsset(enemyId);
  // Clears rows left by the previous enemy, which may have had more effects than this one.
  for (const auto& row : m_AttributesObjs) SetActive(row, false);
  size_t next = 0;
  int sum = 0;
  // Passes false so that a bad entry is logged and skipped while the rest are still listed.
  EachEffectOn(enemyId, data, false, [&](const ConfigData::特效Data& effect, const std::string& lvText, int lv) {
    // Effects beyond the available rows are not listed but still count. With two rows and levels
    // 1, 2 and 3, two effects are shown and the total reads 6.
    if (next < m_AttributesObjs.size()) {
      SetActive(m_AttributesObjs[next], true);
      if (next < m_AttributesLabels.size()) SetText(m_AttributesLabels[next], Language::GetValue(effect.名称));
      if (next < m_AttributesLvs.size()) SetText(m_AttributesLvs[next], lvText);
      ++next;
    }
    sum += lv;
  });
  SetText(m_AttributesCountLabel, std::to_string(sum));
}

void EnemyInfoPanel::Hide() {
  gameObject()->SetActive(false);
  // Brings the stage details back, since opening the card hid them.
  if (mPausePanel) mPausePanel->ShowStageInfoPanel();
}

void EnemyInfoPanel::OnCloseBtnClick() {
  // Played through the pause panel, which knows the stage that holds the click sound.
  if (mPausePanel) mPausePanel->ClickSound();
  Hide();
}

void EnemyInfoPanel::SetSkeletonDataAsset(int configid) {
  const size_t index = static_cast<size_t>(Helper::GetEnemyHeadIndex(configid));
  // Shows the one model that matches and hides the others. An index out of range hides them all.
  for (size_t i = 0; i < m_SkeletonDatas.size(); ++i) SetActive(m_SkeletonDatas[i], i == index);
}
