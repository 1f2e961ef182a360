/*
 * Drives the trainer's visits from countdown to purchase through the saved record
 * PlayerData::Reward. SkillTime is when the running countdown began, SkillReadyTime how many
 * visits are used today, and a nonzero SkillActorId means a trainer is waiting with the offers in
 * SkillEffectIds. The button's Update turns an elapsed wait into a trainer, a click opens the
 * panel, and the panel hands control back through NextRound, which clears the trainer and starts
 * the next wait. Start has to run before Update because it computes the wait in ticks.
 */
#include "game/ui/menus/skill_reward.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "game/core/cfg.h"
#include "game/core/helper.h"
#include "game/core/language.h"
#include "game/core/wall_clock.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/framework/ui_animate_unit.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/framework/ui_effects.h"
#include "game/ui/menus/menu_objects.h"
#include "game/ui/menus/menu_spending.h"
#include "game/ui/menus/offer_shared.h"
#include "game/ui/menus/ui_training_attr.h"

using engine::GameObject;
using menu::SetActive;
using menu::SetText;

// ---- SkillRewardBtn -----------------------------------------------------------------------------

void SkillRewardBtn::Start() {
  // 10,000,000 ticks a second times 300 seconds gives a wait of 3,000,000,000 ticks.
  timeoutTick = timeScale * timeout;
  const PlayerDataClass::RewardInfo& saved = PlayerData::Reward;
  const bool today = saved.SkillTime != 0 && WallClock::IsToday(saved.SkillTime);
  // A used-visit count outside 0 to 5 cannot come from normal play, so a value such as 7 restarts
  // the day instead of hiding the button.
  if (today && (saved.SkillReadyTime < 0 || saved.SkillReadyTime > kVisits)) {
    engine::Log::Error("RewardInfo.SkillReadyTime holds " + std::to_string(saved.SkillReadyTime) + ", a new day starts");
    ClearRounds(WallClock::Now());
  } else if (today) {
    // With 4 visits used the fifth is still to come; only a count of 5 hides the button.
    if (saved.SkillReadyTime > kVisits - 1) {
      gameObject()->SetActive(false);
      return;
    }
    // A trainer saved earlier is shown again with the same offers. Without one, isReady stays
    // false and Update goes on from the saved SkillTime, so time spent outside the menu counts
    // towards the wait.
    if (HasTrainer()) {
      isReady = true;
      ShowRounds();
    }
  } else {
    ClearRounds(WallClock::Now());
  }
  if (engine::Button* button = m_Button.Get()) button->onClick.AddListener([this] { OnButtonClick(); });
}

// Checks the id against the 角色 table only; an empty offer list still counts as a trainer. An
// unknown id is reset in the record although the method is const, and the reset is not saved here.
bool SkillRewardBtn::HasTrainer() const {
  const int id = PlayerData::Reward.SkillActorId;
  if (id == 0) return false;
  if (ConfigTables::角色::Items.ContainsKey(id)) return true;
  engine::Log::Error("RewardInfo.SkillActorId " + std::to_string(id) + " is no character, the trainer leaves");
  PlayerData::Reward.SkillActorId = 0;
  PlayerData::Reward.SkillEffectIds.clear();
  return false;
}

// Saves at once, so that reopening the menu continues this countdown instead of starting another.
void SkillRewardBtn::ClearRounds(int64_t time) {
  PlayerDataClass::RewardInfo& saved = PlayerData::Reward;
  saved.SkillTime = time;
  saved.SkillReadyTime = 0;
  saved.SkillActorId = 0;
  saved.SkillEffectIds.clear();
  saved.Save();
}

// Measures the wait against the saved start on each call rather than adding up frame times, so
// pauses do not stretch it. Once isReady is set, nothing is counted until NextRound clears it.
void SkillRewardBtn::Update() {
  if (isReady) return;
  passTime = WallClock::Elapsed(PlayerData::Reward.SkillTime);
  if (passTime >= timeoutTick) {
    isReady = true;
    if (!HasTrainer()) CreateRoundResult();
    ShowRounds();
    return;
  }
  SetActive(m_Counting_Layer.Get(), true);
  SetActive(m_Ready_Layer.Get(), false);
  // With 175 seconds passed, 1,250,000,000 ticks remain, which is 125 seconds: minute 2, second 5.
  const int64_t remaining = timeoutTick - passTime;
  minute = remaining / timeScale / 60;
  second = remaining / timeScale % 60;
  SetText(m_Counting_Text.Get(), WallClock::CountdownText(remaining));
}

// A type introduced by several stages is listed once, so it is no likelier to be drawn than the
// others. The fallback keeps the list from being empty, which CreateRoundResult relies on when it
// picks an index.
std::vector<int> SkillRewardBtn::TrainerCandidates() {
  std::vector<int> types;
  for (const ConfigData::关卡Data& stage : ConfigTables::关卡::Items)
    if (stage.关卡 <= PlayerData::Account.StageLv && stage.新兵种 != 0 &&
        std::find(types.begin(), types.end(), stage.新兵种) == types.end())
      types.push_back(stage.新兵种);
  if (types.empty()) types.push_back(kFallbackTrainer);
  return types;
}

// Draws the trainer first, then its offers from the 训练营 rows of that unit type, and saves the
// result so that reopening the menu cannot change it.
void SkillRewardBtn::CreateRoundResult() {
  const std::vector<int> candidates = TrainerCandidates();
  PlayerDataClass::RewardInfo& saved = PlayerData::Reward;
  saved.SkillActorId = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  saved.SkillEffectIds.clear();
  std::vector<int> pool;
  for (const ConfigData::训练营Data& row : ConfigTables::训练营::Items)
    if (row.兵种id == saved.SkillActorId) pool.push_back(row.特效id);
  // Each chance has its own roll, and a miss skips only that draw. If the second roll misses and
  // the third hits, the two offers still sit at positions 0 and 1, without a gap.
  for (int chance : {100, 70, 40}) {
    if (engine::Random::Range(0, 101) >= chance || pool.empty()) continue;
    const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
    saved.SkillEffectIds.push_back(pool[pick]);
    // Taking the drawn entry out of the pool keeps it from being offered twice in one visit.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  saved.Save();
}

// Requires a valid trainer, since the 角色 row is then read by id without a further check.
void SkillRewardBtn::ShowRounds() {
  if (!HasTrainer()) return;
  if (GameObject* holder = m_HeadIcon.Get()) {
    // The head of the previous trainer goes first, or the icons would pile up in the holder.
    if (holder->transform().childCount() > 0) engine::Destroy(holder->transform().GetChild(0)->gameObject());
    const ConfigData::角色Data& row = ConfigTables::角色::Items[PlayerData::Reward.SkillActorId];
    if (const GameObject* head = engine::Resources::Load<GameObject>(row.头像路径).Get()) {
      GameObject* copy = engine::Instantiate(*head, holder);
      copy->transform().setLocalScale({0.7f, 0.7f, 1});
      copy->transform().setLocalPosition({0, 0, 0});
    }
  }
  // A shake that is still running is kept, so two tweens never move the button at once.
  if (!tweenShake.IsPlaying()) {
    tweenShake.Kill();
    tweenShake = offer_shared::StartReadyShake(transform());
  }
  SetActive(m_Counting_Layer.Get(), false);
  SetActive(m_Ready_Layer.Get(), true);
}

bool SkillRewardBtn::ReadyShown() const {
  const GameObject* ready = m_Ready_Layer.Get();
  return ready && ready->activeSelf();
}

// The visible ready layer is the gate: clicks during the countdown do nothing.
void SkillRewardBtn::OnButtonClick() {
  if (!ReadyShown()) return;
  if (SkillRewardPanel* panel = m_SkillRewardPanel.Get()) panel->Show();
}

// The trainer id doubles as the mark of an open visit, so a repeated call for the same visit
// neither counts it twice nor restarts the wait.
void SkillRewardBtn::NextRound() {
  PlayerDataClass::RewardInfo& saved = PlayerData::Reward;
  if (saved.SkillActorId == 0) return;  // the visit was already used up
  offer_shared::StopReadyShake(tweenShake, transform());
  // SkillTime still holds the start of the countdown that brought this trainer. If that began at
  // 23:50 and the visit ends at 00:10, the count returns to 0 instead of rising by one.
  if (!WallClock::IsToday(saved.SkillTime)) {
    // The trainer stayed past midnight: the visit ends yesterday's rounds, today's start afresh.
    ClearRounds(WallClock::Now());
    isReady = false;
    return;
  }
  saved.SkillReadyTime += 1;
  saved.SkillActorId = 0;
  saved.SkillEffectIds.clear();
  // The fifth visit takes the count from 4 to 5. The saved 5 makes Start hide the button again for
  // the rest of the day.
  if (saved.SkillReadyTime > kVisits - 1) {
    isReady = true;
    gameObject()->SetActive(false);
  } else {
    isReady = false;
    // The next wait runs from the end of this visit, not from the trainer's arrival.
    saved.SkillTime = WallClock::Now();
  }
  saved.Save();
}

// ---- SkillRewardPanel ---------------------------------------------------------------------------

void SkillRewardPanel::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_SkillRewardButton", m_SkillRewardButton);
  v.Field("m_Confirm_Layer", m_Confirm_Layer);
  v.Field("m_Upgrade_Layer", m_Upgrade_Layer);
  v.Field("m_Animation", m_Animation);
  v.Field("m_TipText", m_TipText);
  v.Field("m_TipUpgradeText", m_TipUpgradeText);
  v.Field("m_Skill_Fields", m_Skill_Fields);
  v.Field("m_ApplyButton", m_ApplyButton);
  v.Field("m_CancelButton", m_CancelButton);
  v.Field("m_CloseButton", m_CloseButton);
}

void SkillRewardPanel::Awake() {
  if (engine::Text* line = m_TipUpgradeText.Get()) {
    // Remembered before any result line has risen, as each later rise starts from this position.
    originalTipPos = line->transform().localPosition();
    line->gameObject()->SetActive(false);
  }
  if (engine::Button* b = m_ApplyButton.Get()) b->onClick.AddListener([this] { OnApplyClick(); });
  if (engine::Button* b = m_CancelButton.Get()) b->onClick.AddListener([this] { OnCancelClick(); });
  if (engine::Button* b = m_CloseButton.Get()) b->onClick.AddListener([this] { OnCloseClick(); });
  // The index is captured by value, so each button keeps its own field number even when an earlier
  // field lacks a button.
  for (size_t i = 0; i < m_Skill_Fields.size(); ++i) {
    const UITrainingAttr* attr = Field(static_cast<int>(i));
    const GameObject* enable = attr ? attr->btn_Enable.Get() : nullptr;
    if (auto* button = enable ? enable->GetComponent<engine::Button>() : nullptr)
      button->onClick.AddListener([this, i] { OnUpgradeClick(static_cast<int>(i)); });
  }
}

UITrainingAttr* SkillRewardPanel::Field(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_Skill_Fields.size()) return nullptr;
  const GameObject* field = m_Skill_Fields[static_cast<size_t>(index)].Get();
  return field ? field->GetComponent<UITrainingAttr>() : nullptr;
}

// The level selects the 训练营消耗 row and the field its column: level 12 in field 1 reads 消耗2 of row
// 12. The limit of 15 characters keeps the number well within 64 bits, so stoll cannot overflow.
int64_t SkillRewardPanel::FieldCost(int level, int field) {
  if (level >= Cfg::CharacterSkillMaxSkill) return UITrainingAttr::kNoFurtherLevel;
  const ConfigData::训练营消耗Data* row = ConfigTables::训练营消耗::Items.Find(level);
  if (!row || field < 0 || field > 2) return UITrainingAttr::kNoFurtherLevel;
  const std::string& cell = field == 0 ? row->消耗1 : field == 1 ? row->消耗2 : row->消耗3;
  // A cost that is not a whole number must never read as a free training.
  if (cell.empty() || cell.size() > 15 || !Helper::IsNumber(cell)) return UITrainingAttr::kNoFurtherLevel;
  return std::stoll(cell);
}

// Fills the fields before the panel becomes visible, and always opens on the confirm page.
void SkillRewardPanel::Show() {
  if (PlayerData::Reward.SkillActorId == 0) return;
  SetCurrentData();
  SetActive(m_Confirm_Layer.Get(), true);
  SetActive(m_Upgrade_Layer.Get(), false);
  SetText(m_TipText.Get(), kConfirmTip);
  gameObject()->SetActive(true);
}

void SkillRewardPanel::SetCurrentData() {
  const int trainer = PlayerData::Reward.SkillActorId;
  if (GameObject* figureObject = m_Animation.Get())
    if (UIAnimateUnit* figure = figureObject->GetComponent<UIAnimateUnit>())
      figure->SetCharacter(trainer, -1, Helper::GetTrainningAnimationName(trainer), true, false);
  const std::vector<int32_t>& offers = PlayerData::Reward.SkillEffectIds;
  for (size_t i = 0; i < m_Skill_Fields.size(); ++i) {
    GameObject* fieldObject = m_Skill_Fields[i].Get();
    UITrainingAttr* attr = Field(static_cast<int>(i));
    // Offers and fields are paired by position. With two offers and three fields, the third finds
    // no effect and is hidden.
    const ConfigData::特效Data* effect = i < offers.size() ? ConfigTables::特效::Items.Find(offers[i]) : nullptr;
    if (!fieldObject || !attr || !effect) {
      SetActive(fieldObject, false);
      continue;
    }
    const int e = offers[i];
    const int level = PlayerData::Training.EffectLevels.GetOr(e, 0);
    const int64_t cost = FieldCost(level, static_cast<int>(i));
    attr->SetAttrData(Language::GetValue(effect->名称), level, cost);
    attr->allowUpgrade = level < Cfg::CharacterSkillMaxSkill;
    attr->effectId = e;
    if (GameObject* enable = attr->btn_Enable.Get())
      if (ShakeEffect* shake = enable->GetComponent<ShakeEffect>()) {
        // Stopped first, because a shake left from an earlier visit would otherwise go on at a
        // price the player can no longer pay.
        shake->StopShake();
        if (cost > 0 && Helper::BiggerOrEqual(PlayerData::Account.Gold, Helper::IntegerToString(cost))) shake->DoShake();
      }
    fieldObject->SetActive(true);
  }
}

// Only swaps the pages; the visit stays open until a purchase or a refusal.
void SkillRewardPanel::OnApplyClick() {
  SetActive(m_Confirm_Layer.Get(), false);
  SetActive(m_Upgrade_Layer.Get(), true);
  SetText(m_TipText.Get(), kChooseTip);
}

void SkillRewardPanel::Hide() { gameObject()->SetActive(false); }

// Serves both the refusal and the end of a purchase, since either one uses up the visit.
void SkillRewardPanel::OnCancelClick() {
  if (SkillRewardBtn* button = m_SkillRewardButton.Get()) button->NextRound();
  Hide();
}

// While the result line rises the panel stays open, because the end of that tween closes it and
// ends the visit.
void SkillRewardPanel::OnCloseClick() {
  if (!locker) Hide();
}

void SkillRewardPanel::OnUpgradeClick(int index) {
  if (locker) return;
  UITrainingAttr* attr = Field(index);
  if (!attr || PlayerData::Reward.SkillActorId == 0) return;
  // A finished effect (cost -1, "MAX") is never bought, however much gold there is.
  const std::string price = attr->cost < 0 ? "" : Helper::IntegerToString(static_cast<uint64_t>(attr->cost));
  if (price.empty() || !menu_spending::CanSpend(PlayerData::Account.Gold, price)) {
    UIController::Instance().ShowTip(kNoGoldTip);
    return;
  }
  if (!attr->allowUpgrade) {
    UIController::Instance().ShowTip(kCannotTip);
    return;
  }
  // The upper bound is exclusive, so n runs from 1 to 10.
  const int n = engine::Random::Range(1, 11);
  Helper::EffectLvUp(attr->effectId, n);
  PlayerData::Account.Gold = Helper::Sub(PlayerData::Account.Gold, price);
  {
    // The training and its price are one write, so no crash keeps the payment without the level.
    // The visit itself is used up once the result line has risen (below).
    engine::Prefs::Transaction together;
    PlayerData::Training.Save();
    PlayerData::Account.Save();
  }
  menu_spending::RollGoldCounter();
  attr->AddLevel(n);
  engine::Text* line = m_TipUpgradeText.Get();
  if (!line) {
    // Without a result line there is no tween to end the visit, so it ends here; otherwise the
    // same trainer could sell again.
    OnCancelClick();
    return;
  }
  const ConfigData::特效Data* effect = ConfigTables::特效::Items.Find(attr->effectId);
  rise_.Kill();
  line->transform().setLocalPosition(originalTipPos);
  line->text = (effect ? Language::GetValue(effect->名称) : "") + " Level + " + std::to_string(n);
  line->gameObject()->SetActive(true);
  // Blocks further purchases until the tween completes, so one visit sells one training.
  locker = true;
  rise_ = engine::Tweens::LocalMoveY(line->transform(), kRise, kRiseTime).OnComplete([this] {
    locker = false;
    if (engine::Text* l = m_TipUpgradeText.Get()) {
      l->transform().setLocalPosition(originalTipPos);
      l->gameObject()->SetActive(false);
    }
    // The visit ends once the result has been shown.
    OnCancelClick();
  });
}
