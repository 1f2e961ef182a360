/*
 * Offers a free soldier on a timer and hands it over. The button draws a unit type per step, keeps
 * the current one in the save and works out the level once the offer is ready; a click passes both
 * to the panel. The panel's collect button and its video both end in Give, which puts the soldier
 * on the merge board and then resets the button for the next step. The video's once-flag,
 * mIsComplete, guards both paths, and Give clears it when the board refuses, so that the offer can
 * be collected again.
 */
#include "game/ui/menus/character_reward.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/framework/ui_animate_unit.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/menu_objects.h"
#include "game/ui/menus/menu_spending.h"
#include "game/ui/menus/offer_shared.h"
#include "game/ui/menus/panel_combine.h"

using menu::SetText;

// ---- CharacterRewardBtn -------------------------------------------------------------------------

int CharacterRewardBtn::GetActorID(int type) {
  // There is no default case, so a value outside the enum drops to the return below the switch.
  switch (static_cast<ActorType>(type)) {
    case ActorType::Warrior: return 10101;
    case ActorType::Archer: return 10102;
    case ActorType::Knight: return 10103;
    case ActorType::TrollWarrior: return 10121;
    case ActorType::TrollJavalin: return 10122;
    case ActorType::TrollWizard: return 10123;
    case ActorType::OrgeWarrior: return 10111;
    case ActorType::OrgeWizard: return 10112;
  }
  return 10101;
}

int CharacterRewardBtn::SavedActorType() {
  const int type = PlayerData::Reward.ActorType;
  if (type >= 0 && type < kActorTypes) return type;
  engine::Log::Error("RewardInfo.ActorType holds " + std::to_string(type) + ", read as Warrior");
  // The save is repaired too, so the error is logged once and later readers see a valid type.
  PlayerData::Reward.ActorType = 0;
  return 0;
}

std::string CharacterRewardBtn::GetSprite(int type) const {
  return type >= 0 && static_cast<size_t>(type) < m_Sprites.size() ? m_Sprites[static_cast<size_t>(type)] : "";
}

void CharacterRewardBtn::BuildSchedule() {
  // The draw happens once per button object; drawing again would change the types of steps still
  // to come.
  if (!mCharacterRewardInfos.empty()) return;
  // Step: the range of unit types it draws from (the top excluded) and its wait.
  const struct {
    int from, to;
    // Seconds. The third step, {3, 6, 1200}, waits 20 minutes and draws 3, 4 or 5, one of the
    // three troll types.
    int64_t wait;
  } steps[offer_shared::kSteps] = {{0, 3, 600}, {0, 6, 900}, {3, 6, 1200}, {3, 8, 1500}, {6, 8, 1800}};
  for (const auto& s : steps) mCharacterRewardInfos.emplace_back(s.wait, engine::Random::Range(s.from, s.to));
}

const CharacterRewardBtn::CharacterRewardInfo* CharacterRewardBtn::GetCharacterCfg(int index) {
  BuildSchedule();
  return StepOf(mCharacterRewardInfos, index);
}

int64_t& CharacterRewardBtn::SavedTime() { return PlayerData::Reward.ActorTime; }
int32_t& CharacterRewardBtn::SavedStep() { return PlayerData::Reward.ActorRewardNum; }

int64_t CharacterRewardBtn::StepWait(int index) { return WaitOf(GetCharacterCfg(index)); }

void CharacterRewardBtn::ChooseOffer(int index) {
  // The type goes into the save because the schedule is drawn anew with each button object; the
  // picture, the level and the pop-up all read the saved one. `index` has to name an existing
  // step.
  PlayerData::Reward.ActorType = GetCharacterCfg(index)->actorType;
  // Drops the previous soldier's level; OnReady leaves this 0 in place for a type with no recorded
  // level.
  mActorLv = 0;
}

void CharacterRewardBtn::ShowOffer(int) {
  SetText(m_CharacterNumLbl.Get(), "+ 1");
  if (engine::Image* image = m_ActorImg.Get()) {
    const std::string sprite = GetSprite(SavedActorType());
    if (!sprite.empty()) image->sprite = engine::Sprite::Load(sprite);
  }
}

void CharacterRewardBtn::Start() {
  BuildSchedule();
  TimedOfferBtn::Start();
}

void CharacterRewardBtn::OnReady() {
  const uint32_t id = static_cast<uint32_t>(GetActorID(SavedActorType()));
  // Levels count from 0 and are shown plus one: a highest of 5 offers level 4, labelled "Lv.5".
  // The cast comes before the subtraction so that a highest of 0 gives -1, raised to 0, and not a
  // huge unsigned number.
  if (const uint32_t* highest = PlayerData::Actors.HistoryLevel.Find(id))
    mActorLv = std::max(0, static_cast<int>(*highest) - 1);
  SetText(m_CharacterNumLbl.Get(), "Lv." + std::to_string(mActorLv + 1));
}

void CharacterRewardBtn::OnClickBtn() {
  const Panel_Combine* board = UIController::Instance().GetPanel<Panel_Combine>();
  // The board is tested before the timer, so a full board shows its tip even while the offer is
  // still waiting.
  if (!board || board->GetEmptySlotIndex() == -1) {
    UIController::Instance().ShowTip(kNoSlotTip);
    return;
  }
  if (!isReceive) return;
  if (CharacterRewardPanel* panel = m_CharacterRewardPanel.Get()) panel->Show(this, SavedActorType(), mActorLv);
}

// ---- CharacterRewardPanel -----------------------------------------------------------------------

void CharacterRewardPanel::Show(CharacterRewardBtn* btn, int actorType, int actorLv) {
  Open();
  mCharacterRewardBtn = btn;
  mActorType = actorType;
  mActorLv = actorLv;
  // The level a rewarded video gives; Give later copies it into mActorLv if that path is taken.
  mActorLv2 = actorLv + 1;
  videoRewarded_ = false;
  SetText(m_BtnLabel.Get(), kVideoLabel);
  ShowFigure(actorType, actorLv);
}

void CharacterRewardPanel::ShowFigure(int actorType, int actorLv) {
  engine::GameObject* holder = m_ActorParentTrsf.Get();
  if (!holder) return;
  // Figures from earlier openings stay in the holder, switched off, so that just the new one is
  // seen.
  for (engine::GameObject* child : holder->transform().children()) child->SetActive(false);
  UIAnimateUnit* figure = UIController::Instance().CreateUIAnimationUnit();
  if (!figure) return;
  figure->SetCharacter(CharacterRewardBtn::GetActorID(actorType), -1, "idle", true, true);
  figure->SetLvLabel(actorLv);
  engine::Transform& t = figure->transform();
  t.SetParent(&holder->transform(), false);
  t.setLocalPosition({0, 0, 0});
  // Any type stands inside the holder, the big ogres as well as the goblins.
  if (const auto* area = holder->GetComponent<engine::RectTransform>()) figure->FitInside(area->size());
  else t.setLocalScale({1, 1, 1});
  figure->gameObject()->SetActive(true);
}

bool CharacterRewardPanel::SaveData() {
  const int id = CharacterRewardBtn::GetActorID(mActorType);
  const ConfigData::角色Data* row = ConfigTables::角色::Items.Find(id);
  if (!row) {
    engine::Log::Error("角色表中没有对应ID = " + std::to_string(id));
    return false;
  }
  Panel_Combine* board = UIController::Instance().GetPanel<Panel_Combine>();
  if (!board) {
    UIController::Instance().ShowTip(CharacterRewardBtn::kNoSlotTip);
    return false;
  }
  // The board can still refuse here, although the button checked for a free slot before opening
  // the pop-up.
  if (!board->OnShopItemClick(*row, "0", mActorLv)) return false;  // the board said why
  UIController::Instance().ShowTip(kGivenTip);
  return true;
}

void CharacterRewardPanel::Give(int level) {
  engine::Prefs::Transaction together;  // the soldier and the offer's next step are one write
  // SaveData reads this field, and it keeps the value after a refusal. With level 4 offered, a
  // video sets 5; if the board is full, a later OnQuitBtn gives 5, not 4.
  mActorLv = level;
  // A type without a table row can never be given, so that failure moves the offer on; keeping it
  // would leave the player stuck on this step.
  const bool rowKnown = ConfigTables::角色::Items.ContainsKey(CharacterRewardBtn::GetActorID(mActorType));
  if (!SaveData() && rowKnown) {
    // The board is full: the offer stays, and a later collect gives this level.
    video.mIsComplete = false;
    return;
  }
  if (CharacterRewardBtn* btn = mCharacterRewardBtn.Get()) btn->Reset();
  Hide();
}

void CharacterRewardPanel::OnQuitBtn() {
  if (!video.Claim()) return;
  Give(mActorLv);
}

void CharacterRewardPanel::OnRebornComplete(int code, const std::string& msg) {
  video.OnResult(code, msg,
                 {[] { UIController::Instance().ShowTip(VideoRequest::kLoadFailTip); },
                  [this] {
                    // Set before Give, so that a Closed arriving after a refused soldier can be
                    // told from one that came without a reward.
                    videoRewarded_ = true;
                    Give(mActorLv2);
                  },
                  [this] {
                    // A video watched to its reward that found the board full keeps the offer
                    // (at the video's level) for a later collect, whatever the service says next.
                    if (videoRewarded_) {
                      video.mIsComplete = false;
                      return;
                    }
                    // Closing the video before its reward gives up this offer: the step is reset
                    // and no soldier is given.
                    if (CharacterRewardBtn* btn = mCharacterRewardBtn.Get()) btn->Reset();
                    Hide();
                  }});
}
