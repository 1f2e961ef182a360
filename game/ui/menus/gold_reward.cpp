/*
 * Works out the amounts and waits of the gold offer and pays out what the player takes. The button
 * builds the list of steps, keeps its progress directly in the saved reward record and hands the
 * current amount to the panel as text. The panel adds the gold through Pay, which also resets the
 * button so that the offer moves on.
 */
#include "game/ui/menus/gold_reward.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/core/helper.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/menu_objects.h"
#include "game/ui/menus/menu_spending.h"
#include "game/ui/menus/offer_shared.h"
#include "game/ui/menus/panel_main.h"

using menu::SetText;

// ---- GoldRewardBtn ------------------------------------------------------------------------------

std::string GoldRewardBtn::BaseGold() {
  // Either lookup can fail, for an aircraft that is not in the save or a level that is not in the
  // table. The base is then "0", which makes the amounts zero too.
  const PlayerDataClass::Plane* plane = PlayerData::Planes.Items.Find(PlayerData::Battle.PlaneId);
  const ConfigData::飞机升级Data* row = plane ? ConfigTables::飞机升级::Items.Find(plane->level) : nullptr;
  return row ? Helper::Reverse(row->通关奖励倍率) : "0";
}

void GoldRewardBtn::BuildSchedule() {
  // A filled list is kept, so a later change of aircraft or level does not alter the amounts
  // already built. They are 100 to 500 times the base: a base of 2 gives 200, 400, 600, 800 and
  // 1000.
  if (!mGoldRewardInfos.empty()) return;
  const std::string base = BaseGold();
  const int64_t waits[offer_shared::kSteps] = {120, 300, 600, 900, 1500};
  for (int i = 0; i < offer_shared::kSteps; ++i)
    mGoldRewardInfos.emplace_back(Helper::Mutiply(base, 100 * (i + 1)), waits[i]);
}

const GoldRewardBtn::GoldRewardInfo* GoldRewardBtn::GetGoldCfg(int index) {
  BuildSchedule();
  return StepOf(mGoldRewardInfos, index);
}

// Returned by reference, so a caller that assigns to it changes the save record itself.
int64_t& GoldRewardBtn::SavedTime() { return PlayerData::Reward.GoldTime; }
int32_t& GoldRewardBtn::SavedStep() { return PlayerData::Reward.GoldRewardNum; }

int64_t GoldRewardBtn::StepWait(int index) { return WaitOf(GetGoldCfg(index)); }

void GoldRewardBtn::ShowOffer(int index) {
  if (const GoldRewardInfo* step = GetGoldCfg(index)) SetText(m_GoldNumLbl.Get(), "+" + Helper::NumberToUnitNumber(step->GoldNum));
}

void GoldRewardBtn::Start() {
  BuildSchedule();
  TimedOfferBtn::Start();
}

void GoldRewardBtn::OnClickBtn() {
  if (!isReceive) return;
  const GoldRewardInfo* step = GetGoldCfg(PlayerData::Reward.GoldRewardNum);
  if (GoldRewardPanel* panel = m_GoldRewardPanel.Get(); panel && step) panel->Show(this, step->GoldNum);
}

// ---- GoldRewardPanel ----------------------------------------------------------------------------

void GoldRewardPanel::Show(GoldRewardBtn* btn, const std::string& gold) {
  Open();
  mGoldRewardBtn = btn;
  Gold = gold;
  SetText(m_Label.Get(), kLabelPrefix + Helper::NumberToUnitNumber(gold));
}

void GoldRewardPanel::Pay(const std::string& amount) {
  // The new total must be in place before the block below, since Account.Save is what stores it.
  PlayerData::Account.Gold = Helper::Add(PlayerData::Account.Gold, amount);
  {
    engine::Prefs::Transaction together;  // the gold and the offer's next step are one write
    PlayerData::Account.Save();
    if (GoldRewardBtn* btn = mGoldRewardBtn.Get()) btn->Reset();
  }
  Hide();
  if (Panel_Main* main = UIController::Instance().GetPanel<Panel_Main>()) main->ShowGoldAni(kCoins);
  else menu_spending::RollGoldCounter();
}

void GoldRewardPanel::OnQuitBtn() {
  // A refused claim leaves before any gold is added.
  if (!video.Claim()) return;
  Pay(Gold);
}

void GoldRewardPanel::OnRebornComplete(int code, const std::string& msg) {
  // The first action only shows a tip. The second pays triple, so an offer of 200 pays 600. The
  // third moves the offer on and closes the panel without gold.
  video.OnResult(code, msg,
                 {[] { UIController::Instance().ShowTip(VideoRequest::kLoadFailTip); },
                  [this] { Pay(Helper::Mutiply(Gold, 3)); },
                  [this] {
                    if (GoldRewardBtn* btn = mGoldRewardBtn.Get()) btn->Reset();
                    Hide();
                  }});
}
