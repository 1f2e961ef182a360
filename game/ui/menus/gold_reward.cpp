#include "game/ui/menus/gold_reward.h"

#include "engine/core/log.h"
#include "game/core/helper.h"
#include "game/core/wall_clock.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/menu_objects.h"
#include "game/ui/menus/menu_spending.h"
#include "game/ui/menus/offer_shared.h"
#include "game/ui/menus/panel_main.h"

using menu::SetActive;
using menu::SetText;

// ---- GoldRewardBtn ------------------------------------------------------------------------------

std::string GoldRewardBtn::BaseGold() {
  const PlayerDataClass::Plane* plane = PlayerData::Planes.Items.Find(PlayerData::Battle.PlaneId);
  const ConfigData::飞机升级Data* row = plane ? ConfigTables::飞机升级::Items.Find(plane->level) : nullptr;
  return row ? Helper::Reverse(row->通关奖励倍率) : "0";
}

void GoldRewardBtn::BuildSchedule() {
  if (!mGoldRewardInfos.empty()) return;
  const std::string base = BaseGold();
  const int64_t waits[offer_shared::kSteps] = {120, 300, 600, 900, 1500};
  for (int i = 0; i < offer_shared::kSteps; ++i)
    mGoldRewardInfos.emplace_back(Helper::Mutiply(base, 100 * (i + 1)), waits[i]);
}

const GoldRewardBtn::GoldRewardInfo* GoldRewardBtn::GetGoldCfg(int index) {
  BuildSchedule();
  if (index < 0 || static_cast<size_t>(index) >= mGoldRewardInfos.size()) {
    engine::Log::Error("GoldRewardBtn 中 mGoldRewardInfos列表数据错误");
    return nullptr;
  }
  return &mGoldRewardInfos[static_cast<size_t>(index)];
}

void GoldRewardBtn::ShowStep(const GoldRewardInfo& step) {
  SetText(m_GoldNumLbl.Get(), "+" + Helper::NumberToUnitNumber(step.GoldNum));
  SetActive(m_TimeOutLbl.Get() ? m_TimeOutLbl->gameObject() : nullptr, true);
  TimeOut = step.Time;
}

void GoldRewardBtn::Start() {
  BuildSchedule();
  PlayerDataClass::RewardInfo& saved = PlayerData::Reward;
  const bool today = saved.GoldTime != 0 && WallClock::IsToday(saved.GoldTime);
  if (today && offer_shared::IsSavedStep(saved.GoldRewardNum, "RewardInfo.GoldRewardNum")) {
    if (saved.GoldRewardNum >= offer_shared::kSteps) {
      HideForToday();
      return;
    }
    const GoldRewardInfo* step = GetGoldCfg(saved.GoldRewardNum);
    ShowStep(*step);
    Tick = saved.GoldTime;
    isReceive = false;
    if (WallClock::Remaining(Tick, TimeOut) <= 0) MakeReady();
  } else {
    SetGoldRewardInfo(0);
  }
  if (engine::Button* button = m_Button.Get()) button->onClick.AddListener([this] { OnClickBtn(); });
}

void GoldRewardBtn::SetGoldRewardInfo(int index) {
  const GoldRewardInfo* step = GetGoldCfg(index);
  if (!step) return;
  Tick = WallClock::Now();
  PlayerData::Reward.GoldTime = Tick;
  PlayerData::Reward.GoldRewardNum = index;
  PlayerData::Reward.Save();
  ShowStep(*step);
  isReceive = false;
}

void GoldRewardBtn::Update() {
  if (!isReceive && offer_shared::CountDown(m_TimeOutLbl.Get(), Tick, TimeOut)) MakeReady();
}

void GoldRewardBtn::MakeReady() {
  isReceive = true;
  SetActive(m_TimeOutLbl.Get() ? m_TimeOutLbl->gameObject() : nullptr, false);
  tween.Kill();
  tween = offer_shared::StartReadyShake(transform());
}

void GoldRewardBtn::HideForToday() {
  isReceive = false;
  gameObject()->SetActive(false);
}

void GoldRewardBtn::OnClickBtn() {
  if (!isReceive) return;
  const GoldRewardInfo* step = GetGoldCfg(PlayerData::Reward.GoldRewardNum);
  if (GoldRewardPanel* panel = m_GoldRewardPanel.Get(); panel && step) panel->Show(this, step->GoldNum);
}

void GoldRewardBtn::Reset() {
  if (!isReceive) return;  // the step was already moved on
  BuildSchedule();
  offer_shared::StopReadyShake(tween, transform());
  PlayerDataClass::RewardInfo& saved = PlayerData::Reward;
  const int next = offer_shared::NextStep(Tick, saved.GoldRewardNum, "RewardInfo.GoldRewardNum");
  if (next < offer_shared::kSteps) {
    SetGoldRewardInfo(next);
  } else {
    saved.GoldRewardNum = offer_shared::kSteps;
    saved.Save();
    HideForToday();
  }
}

// ---- GoldRewardPanel ----------------------------------------------------------------------------

void GoldRewardPanel::Awake() {
  if (engine::Button* b = m_PlayVideoBtn.Get()) b->onClick.AddListener([this] { OnPlayVideoBtn(); });
  if (engine::Button* b = m_QuitBtn.Get()) b->onClick.AddListener([this] { OnQuitBtn(); });
  if (engine::Button* b = m_CloseBtn.Get()) b->onClick.AddListener([this] { Hide(); });
}

void GoldRewardPanel::Show(GoldRewardBtn* btn, const std::string& gold) {
  FadeUI::Show(0.2f);
  mGoldRewardBtn = btn;
  Gold = gold;
  SetText(m_Label.Get(), kLabelPrefix + Helper::NumberToUnitNumber(gold));
  video.Clear();
  SetActive(m_QuitBtn.Get() ? m_QuitBtn->gameObject() : nullptr, false);
  offer_shared::Delay(noThanks_, this, kNoThanksDelay, [this] { showNoThanksBtn(); });
}

void GoldRewardPanel::Hide() {
  noThanks_.Kill();
  FadeUI::Hide(0.2f);
}

void GoldRewardPanel::showNoThanksBtn() { SetActive(m_QuitBtn.Get() ? m_QuitBtn->gameObject() : nullptr, true); }

void GoldRewardPanel::Pay(const std::string& amount) {
  PlayerData::Account.Gold = Helper::Add(PlayerData::Account.Gold, amount);
  PlayerData::Account.Save();
  if (GoldRewardBtn* btn = mGoldRewardBtn.Get()) btn->Reset();
  Hide();
  if (Panel_Main* main = UIController::Instance().GetPanel<Panel_Main>()) main->ShowGoldAni(kCoins);
  else menu_spending::RollGoldCounter();
}

void GoldRewardPanel::OnQuitBtn() {
  if (!video.Claim()) return;
  Pay(Gold);
}

void GoldRewardPanel::OnPlayVideoBtn() {
  if (!video.mIsComplete) video.Request(this, &GoldRewardPanel::OnRebornComplete);
}

void GoldRewardPanel::OnRebornComplete(int code, const std::string& msg) {
  video.OnResult(code, msg,
                 {[] { UIController::Instance().ShowTip(MenuVideoOffer::kLoadFailTip); },
                  [this] { Pay(Helper::Mutiply(Gold, 3)); },
                  [this] {
                    if (GoldRewardBtn* btn = mGoldRewardBtn.Get()) btn->Reset();
                    Hide();
                  }});
}
