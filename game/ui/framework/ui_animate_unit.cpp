/*
 * Drives a unit's animated figure in the menus: its skeleton, skin, clip, size and level badge,
 * its dragging, and the idle income of the roster unit it stands for. Both SetCharacter overloads
 * prepare the figure, but just the one that takes an Actor sets boundUid_, and Update pays income
 * through PayIdleIncome while that is set. Income goes to the account, the unit's paid-up time
 * moves on, and ShowGoldTween plays the amount. Dragging moves the figure while AllowDrag holds
 * and hands the drop to DragEnds.
 */
#include "game/ui/framework/ui_animate_unit.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "game/core/helper.h"
#include "game/core/wall_clock.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/panel_main.h"

namespace {

bool IsGoblin(int id) { return id >= 10101 && id <= 10103; }
bool IsOgreOrTroll(int id) { return (id >= 10121 && id <= 10123) || id == 10111 || id == 10112; }

}  // namespace

void UIAnimateUnit::Awake() { SkeletonGraphic(); }

engine::SkeletonGraphic* UIAnimateUnit::SkeletonGraphic() {
  // Looked up until found, then cached, so a child added after Awake is still picked up.
  if (!sg && transform().childCount() > 0)
    sg = transform().GetChild(0)->gameObject()->GetComponent<engine::SkeletonGraphic>();
  return sg.Get();
}

void UIAnimateUnit::Update() {
  PayIdleIncome();
  // A negative holdAt_ means no hold. Otherwise track 0 is frozen at the first update at or past
  // that time, so the held pose may lie slightly beyond it.
  if (holdAt_ < 0) return;
  engine::SkeletonGraphic* g = SkeletonGraphic();
  if (auto entry = g ? g->state().GetCurrent(0) : nullptr; entry && entry->trackTime() >= holdAt_) entry->timeScale = 0;
}

void UIAnimateUnit::FitInside(engine::Vector2 size) {
  const auto* rect = gameObject()->GetComponent<engine::RectTransform>();
  if (!rect || rect->size().x <= 0 || rect->size().y <= 0) return;
  // The smaller ratio keeps the proportions and fits both sides: 200x300 into 100x120 gives
  // min(0.5, 0.4) = 0.4.
  const float scale = std::min(size.x / rect->size().x, size.y / rect->size().y);
  transform().setLocalScale({scale, scale, 1});
}

void UIAnimateUnit::UseSkinOf(int characterId) {
  engine::SkeletonGraphic* g = SkeletonGraphic();
  const std::string skin = std::to_string(characterId);
  // Without a skin of that name the present one stays.
  if (g && g->skeletonData() && g->skeletonData()->FindSkin(skin)) g->skeleton().SetSkin(skin);
}

void UIAnimateUnit::SetLvLabel(int lv) {
  // Levels are stored from 0 and shown from 1.
  if (engine::Text* label = m_LvLabel.Get()) label->text = std::to_string(lv + 1);
}

void UIAnimateUnit::SetCharacter(const PlayerDataClass::Actor& actor) {
  SetLvLabel(static_cast<int>(actor.Level));
  SetCharacter(static_cast<int>(actor.CfgId), -1, "idle", true, true);
  // Must follow the call above, which clears the binding.
  boundUid_ = actor.UID;
}

// A figure set by a known id pays no unit's income any more; an unknown id changes nothing.
void UIAnimateUnit::SetCharacter(int actorId, int groupId, const std::string& animationClip, bool loop, bool isShowLv) {
  const ConfigData::角色Data* row = ConfigTables::角色::Items.Find(actorId);
  if (!row) {
    engine::Log::Info("invalid character id=" + std::to_string(actorId));
    return;
  }
  boundUid_.reset();
  holdAt_ = -1;
  ActorId = actorId;
  GroupId = groupId;
  auto data = UIController::Instance().CharacterAnimation(actorId);
  // ActorId and GroupId are already the new ones here, while the old picture, size and badge stay.
  if (!data) {
    engine::Log::Info("can not find character animation=" + std::to_string(actorId));
    return;
  }
  if (engine::SkeletonGraphic* g = SkeletonGraphic()) {
    g->SetSkeletonData(data);
    // A family skeleton carries one skin per character; a skeleton of one character has none.
    if (data->FindSkin(std::to_string(actorId))) g->skeleton().SetSkin(std::to_string(actorId));
    PlayClip(animationClip, loop);
    // This scales the skeleton's child object, while FitInside scales the figure itself, so the
    // two multiply.
    const float scale = row->UI缩放 * UIController::Instance().CharacterFigureScale(actorId);
    g->transform().setLocalScale({scale, scale, 1});
  }
  if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) rect->setSize({row->UI宽, row->UI高});
  // FitInside reads the rect, so the new size has to be set first.
  if (FitSize.x > 0 && FitSize.y > 0) FitInside(FitSize);
  PlaceBadge(actorId, isShowLv);
  if (engine::RectTransform* gold = m_GoldObj.Get()) gold->gameObject()->SetActive(false);
}

// A name the skeleton lacks (the menu animation of some unit types is an empty name) shows the
// idle pose rather than a figure frozen in its set-up pose.
void UIAnimateUnit::PlayClip(const std::string& animationClip, bool loop) {
  // Needs a skeleton graphic, which SetCharacter has checked. The idle fallback loops whatever
  // `loop` says.
  engine::SkeletonGraphic* g = SkeletonGraphic();
  const auto& data = g->skeletonData();
  if (data && data->FindAnimation(animationClip)) g->SetAnimation(0, animationClip, loop);
  else if (data && data->FindAnimation("idle")) g->SetAnimation(0, "idle", true);
}

void UIAnimateUnit::PlaceBadge(int actorId, bool isShowLv) {
  engine::RectTransform* badge = m_LvObj.Get();
  if (!badge) return;
  badge->gameObject()->SetActive(isShowLv);
  if (!isShowLv) return;
  // Id 10102 gets scale 0.3 at height 30, 10122 gets 0.4 at 50, and an id in neither group 1.0 at
  // 50.
  const float scale = IsGoblin(actorId) ? 0.3f : IsOgreOrTroll(actorId) ? 0.4f : 1.0f;
  badge->transform().setLocalScale({scale, scale, 1});
  badge->setAnchoredPosition({badge->anchoredPosition().x, IsGoblin(actorId) ? 30.0f : 50.0f});
}

void UIAnimateUnit::SetLayers(engine::GameObject* parent, engine::GameObject* dragLayer) {
  OriginalParent = parent;
  DragParent = dragLayer;
}

int64_t UIAnimateUnit::EarliestProfitTime() {
  static const int64_t earliest = engine::Clock::FromDate({2000, 1, 1, 0, 0, 0});
  return earliest;
}

std::string UIAnimateUnit::IncomePerMinute(int cfgId, uint32_t level) {
  const ConfigData::角色Data* character = ConfigTables::角色::Items.Find(cfgId);
  const ConfigData::角色成长Data* growth = ConfigTables::角色成长::Items.Find(static_cast<int>(level));
  // With "0" PayIdleIncome still runs to its end, so the paid-up time moves on although the unit
  // earns nothing.
  if (!character || !growth) return "0";
  return Helper::Mutiply(Helper::Reverse(character->价格), Helper::Reverse(growth->挂机收益));
}

void UIAnimateUnit::PayIdleIncome() {
  if (!boundUid_) return;
  // Looked up by UID on each update instead of keeping a pointer, because the unit can leave the
  // roster while its figure is still bound to it.
  PlayerDataClass::Actor* actor = PlayerData::Actors.Items.Find(*boundUid_);
  if (!actor) {  // merged or sold: nothing more to pay
    boundUid_.reset();
    return;
  }
  if (actor->ProfitTime < EarliestProfitTime()) {
    // A missing or damaged paid-up time would pay since year one: the unit counts as paid up.
    engine::Log::Info("idle income: unit " + std::to_string(actor->UID) + " had no valid paid-up time; paid up to now");
    actor->ProfitTime = WallClock::Now();
    PlayerData::Actors.Save();
    return;
  }
  const int64_t seconds = WallClock::Elapsed(actor->ProfitTime) / TimeValue;
  if (seconds < intervalValue) return;
  const int64_t minutes = seconds / intervalValue;
  const std::string amount =
      Helper::Mutiply(IncomePerMinute(static_cast<int>(actor->CfgId), actor->Level), Helper::IntegerToString(static_cast<uint64_t>(minutes)));
  ShowGoldTween(Helper::NumberToUnitNumber(amount));
  // Moves on by the intervals paid, not to the present, so the rest counts next time: with an
  // interval of 60, 150 seconds pay 2 and leave 30.
  actor->ProfitTime += TimeValue * minutes * intervalValue;
  PlayerData::Account.Gold = Helper::Add(PlayerData::Account.Gold, amount);
  {
    engine::Prefs::Transaction together;  // the income and the paid-up time are one write
    PlayerData::Account.Save();
    PlayerData::Actors.Save();
  }
  if (auto* main = UIController::Instance().GetPanel<Panel_Main>()) main->OnCurrencyChange();
}

void UIAnimateUnit::ShowGoldTween(const std::string& gold) {
  engine::RectTransform* label = m_GoldObj.Get();
  // The label is optional: without it the gold is still paid, just not shown.
  if (!label) return;
  if (engine::Text* text = m_GoldLabel.Get()) text->text = "+" + gold;
  engine::CanvasGroup* group = engine::GetOrAddComponent<engine::CanvasGroup>(label->gameObject());
  group->alpha = 0;
  label->gameObject()->SetActive(true);
  label->setAnchoredPosition({0, 0});
  auto* own = gameObject()->GetComponent<engine::RectTransform>();
  // Half the figure's height plus 80: a figure 200 high lifts the label to 180.
  const float top = (own ? own->size().y : 0) * 0.5f + 80;
  // A new payment restarts the label rather than two sequences fighting over it.
  goldTween_.Kill();
  engine::Ref<engine::RectTransform> rect(label);
  engine::Ref<engine::CanvasGroup> g(group);
  auto fade = [g](float to, float seconds) {
    return engine::Tweens::Fade([g] { return g ? g->alpha : 0.0f; }, [g](float a) { if (g) g->alpha = a; }, to, seconds);
  };
  // The rise takes 0.5 s with the fade-in alongside it, the label rests 1 s and fades out over 0.4
  // s, about 1.9 s in all; then it is switched off. The steps hold Refs and test them, so they do
  // nothing once the label is gone.
  goldTween_ = engine::Tweens::NewSequence();
  goldTween_
      .Append(engine::Tweens::To([rect] { return rect ? rect->anchoredPosition().y : 0.0f; },
                                 [rect](float y) { if (rect) rect->setAnchoredPosition({rect->anchoredPosition().x, y}); }, top, 0.5f))
      .Join(fade(1, 0.4f))
      .AppendInterval(1)
      .Append(fade(0, 0.4f))
      .AppendCallback([rect] { if (rect) rect->gameObject()->SetActive(false); });
  goldTween_.SetTarget(label);
}

void UIAnimateUnit::OnBeginDrag(engine::PointerEventData&) {
  if (!AllowDrag) return;
  // Records where the drag began, replacing the parent given to SetLayers with the actual one.
  // OnEndDrag does not put the figure back; it hands it to DragEnds as it lies.
  OriginalPosition = transform().position();
  OriginalParent = transform().parent() ? transform().parent()->gameObject() : nullptr;
  // Without a drag layer the figure is dragged under its present parent.
  if (engine::GameObject* layer = DragParent.Get()) transform().SetParent(&layer->transform(), true);
}

void UIAnimateUnit::OnDrag(engine::PointerEventData& e) {
  if (!AllowDrag) return;
  transform().setPosition({e.position.x, e.position.y, 0});
}

void UIAnimateUnit::OnEndDrag(engine::PointerEventData& e) {
  if (!AllowDrag) return;
  if (DragEnds) DragEnds(*this, e);
}
