/*
 * Picks which fallen soldiers can return, shows them lying down and adds them to the battle squads
 * once the heal request succeeds. Open fills the three RebornUnit squads before the screen shows,
 * because BeforeShow draws its figures from them. The heal button goes through the video request,
 * whose result leads either to OnComplete, which pays out and saves, or straight to Close.
 * IsShowed and IsRewarded keep the choice and the payout from happening twice.
 */
#include "game/ui/menus/panel_reborn.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/helper.h"
#include "game/data/save/player_data.h"
#include "game/ui/framework/ui_animate_unit.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/menu_objects.h"
#include "game/ui/menus/menu_spending.h"
#include "game/ui/menus/offer_shared.h"
#include "game/ui/menus/panel_main.h"

using menu::SetActive;
using menu::SetText;

void Panel_Reborn::VisitFields(engine::FieldVisitor& v) {
  FadeUI::VisitFields(v);
  v.Field("CorpsArea", CorpsArea);
  v.Field("m_Tip", m_Tip);
  v.Field("m_VideoIcon", m_VideoIcon);
  v.Field("m_HealIcon", m_HealIcon);
  v.Field("m_NoThanksBtn", m_NoThanksBtn);
  v.Field("m_HealBtn", m_HealBtn);
}

void Panel_Reborn::Awake() {
  if (engine::Button* b = m_HealBtn.Get()) b->onClick.AddListener([this] { OnRebornClick(); });
  if (engine::Button* b = m_NoThanksBtn.Get()) b->onClick.AddListener([this] { OnRebornCancel(); });
}

int Panel_Reborn::SharePercent(int stageLv) {
  // The limits are inclusive: level 5 gives 100, levels 6 to 10 give 80, and 11 gives 60.
  if (stageLv <= 5) return 100;
  if (stageLv <= 10) return 80;
  return 60;
}

void Panel_Reborn::CalcRebornUnit(const Squad& source, Squad& target, int per) {
  // Each soldier gets a draw of his own, so the number returning varies around the share, and a
  // kind whose draws all fail gets no entry. Results are added to target, which is why
  // SetRebornUnit clears the squads first.
  for (const auto& [id, count] : source)
    for (int i = 0; i < count; ++i)
      if (engine::Random::Range(0, 101) <= per) target.Set(id, target.GetOr(id, 0) + 1);
}

bool Panel_Reborn::SetRebornUnit() {
  // Once a choice has been made, even an empty one, later calls return false and leave the squads
  // alone; Open then shows the tip instead of the screen.
  if (IsShowed) return false;
  RebornUnit1.Clear();
  RebornUnit2.Clear();
  RebornUnit3.Clear();
  const int per = SharePercent(PlayerData::Account.StageLv);
  CalcRebornUnit(PlayerData::DeadActors1, RebornUnit1, per);
  CalcRebornUnit(PlayerData::DeadActors2, RebornUnit2, per);
  CalcRebornUnit(PlayerData::DeadActors3, RebornUnit3, per);
  // The limit applies to kinds summed over the three squads, not to soldiers: 4, 3 and 3 kinds
  // make 10 and need a video, while 9 do not.
  const size_t count = RebornUnit1.Count() + RebornUnit2.Count() + RebornUnit3.Count();
  NeedVideo = count > kKindsWithoutVideo;
  SetActive(m_VideoIcon.Get(), NeedVideo);
  SetActive(m_HealIcon.Get(), !NeedVideo);
  SetText(m_Tip.Get(), NeedVideo ? kVideoTip : kHealTip);
  // The refusal button starts hidden, and only the video case brings it in, after three seconds.
  // Killing the earlier timer keeps a leftover one from showing it too soon.
  SetActive(m_NoThanksBtn.Get() ? m_NoThanksBtn->gameObject() : nullptr, false);
  noThanks_.Kill();
  if (NeedVideo) offer_shared::Delay(noThanks_, this, kNoThanksDelay, [this] { showNoThanksBtn(); });
  IsShowed = true;
  IsRewarded = false;
  video.Clear();
  return count > 0;
}

void Panel_Reborn::BeforeShow() {
  engine::GameObject* area = CorpsArea.Get();
  if (!area) return;
  // Figures from an earlier show are switched off first, or they would lie among the new ones.
  for (engine::GameObject* child : area->transform().children()) child->SetActive(false);
  SetAnimation(RebornUnit1);
  SetAnimation(RebornUnit2);
  SetAnimation(RebornUnit3);
  Helper::CorrectChildZ(area->transform());
}

void Panel_Reborn::SetAnimation(const Squad& squad) {
  engine::GameObject* area = CorpsArea.Get();
  if (!area) return;
  for (const auto& [id, count] : squad) {
    for (int i = 0; i < count; ++i) {
      UIAnimateUnit* figure = UIController::Instance().CreateUIAnimationUnit();
      // Running out of figures only shortens the picture; the payout counts from the squads, so
      // those soldiers still return.
      if (!figure) return;
      figure->SetCharacter(id, -1, Helper::GetDeadAnimationName(id), false, false);
      // Comes after SetCharacter, which chooses the dead clip whose pose is held.
      figure->HoldPoseAt(kLyingPose);
      engine::Transform& t = figure->transform();
      t.SetParent(&area->transform(), false);
      t.setLocalScale({1, 1, 1});
      t.setLocalPosition({static_cast<float>(engine::Random::Range(-416, 416)),
                          static_cast<float>(engine::Random::Range(-200, 10)), 0});
      figure->gameObject()->SetActive(true);
    }
  }
}

// The last argument is true when no video is needed; both cases report back through OnAdsComplete.
void Panel_Reborn::OnRebornClick() { video.Request(this, &Panel_Reborn::OnAdsComplete, !NeedVideo); }

void Panel_Reborn::OnAdsComplete(int code, const std::string& msg) {
  // Only the middle handler pays out; the other two close the screen with the squads unchanged.
  video.OnResult(code, msg, {[this] { Close(); }, [this] { OnComplete(); }, [this] { Close(); }});
}

void Panel_Reborn::RebornUnit(const Squad& source, Squad& target) {
  // Adds to what the squad still has: 3 left and 2 returning make 5, and a kind that was wiped out
  // starts from 0.
  for (const auto& [id, count] : source) target.Set(id, target.GetOr(id, 0) + count);
}

void Panel_Reborn::OnComplete() {
  if (!IsRewarded) {
    // Set before the payout, so a second result can't add the same soldiers again and merely
    // closes the screen.
    IsRewarded = true;
    RebornUnit(RebornUnit1, PlayerData::Battle.Group1);
    RebornUnit(RebornUnit2, PlayerData::Battle.Group2);
    RebornUnit(RebornUnit3, PlayerData::Battle.Group3);
    // Saved once, after all three groups are filled and before the home page is refreshed.
    PlayerData::Battle.Save();
    if (Panel_Main* main = UIController::Instance().GetPanel<Panel_Main>()) main->RefreshHome();
  }
  Close();
}

void Panel_Reborn::OnRebornCancel() { Close(); }

void Panel_Reborn::showNoThanksBtn() { SetActive(m_NoThanksBtn.Get() ? m_NoThanksBtn->gameObject() : nullptr, true); }

void Panel_Reborn::Close() {
  // Stops the delayed button from appearing on a screen that is already closing.
  noThanks_.Kill();
  UIController& ui = UIController::Instance();
  // The menu is brought back only if this screen is the controller's last panel; otherwise it just
  // hides itself, provided it is still active.
  if (ui.lastPanel() == this && ui.GetPanel<Panel_Main>())
    ui.ShowPanel<Panel_Main>(0.2f, {}, UIController::HideParentType::FadeOut);
  else if (gameObject()->activeSelf())
    Hide(0.2f);
}

void Panel_Reborn::Debug1(const Squad& squad, const std::string& desp) const {
  for (const auto& [id, count] : squad)
    engine::Log::Info(desp + ", Id=" + std::to_string(id) + ",num=" + std::to_string(count));
}

void Panel_Reborn::Open() {
  UIController& ui = UIController::Instance();
  Panel_Reborn* reborn = ui.GetPanel<Panel_Reborn>();
  if (!reborn) return;
  if (reborn->SetRebornUnit()) ui.ShowPanel<Panel_Reborn>(0.2f, {}, UIController::HideParentType::FadeOut);
  else ui.ShowTip(kNothingToHealTip);
}
