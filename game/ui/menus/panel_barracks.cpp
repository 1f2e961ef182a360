/*
 * Shows the saved battle maps as draggable figures and keeps the two in step. Awake ties each area
 * to one map of PlayerData::Battle, and a refresh rebuilds the figures from those maps. A drag
 * ends in OnUnitDragEnd, which either sends the figure home or shifts one soldier between two
 * maps, while CallReserve takes gold and puts the current stage's new type in the reserve. Both
 * edit the maps first and save afterwards. Price, total and per-type counts are cached by
 * RefreshCost, so it must run after the number of soldiers changes.
 */
#include "game/ui/menus/panel_barracks.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "game/core/helper.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/menu_objects.h"
#include "game/ui/menus/menu_spending.h"

using engine::GameObject;
using engine::Vector3;

namespace {
constexpr int kSoundClick = 0, kSoundArrive = 7;
const Vector3 kRecruitStart{1500, 0, 0};
}  // namespace

// ---- BarracksArea ----

void BarracksArea::Init(int groupId, Units& data, PanelBarracks* panel) {
  GroupId = groupId;
  // The area edits the record through this pointer, so the map must outlive the area; until it is
  // set, Refresh and AddUnit do nothing.
  PlayerUnits = &data;
  panelBarracks = panel;
}

void BarracksArea::Refresh() {
  if (!PlayerUnits) return;
  for (GameObject* child : gameObject()->transform().children()) child->SetActive(false);
  for (const auto& [character, count] : *PlayerUnits) {
    for (int i = 0; i < count; ++i) {
      UIAnimateUnit* figure = GetFreePrefab();
      if (!figure) return;
      figure->transform().setLocalPosition(GroupId == 0 ? PanelBarracks::GetRandomReservePosition(character)
                                                        : PanelBarracks::GetRandomGroupPosition());
      figure->SetCharacter(character, GroupId, "idle", true, false);
      figure->gameObject()->SetActive(true);
    }
  }
  UpdateCount();
}

UIAnimateUnit* BarracksArea::GetFreePrefab() {
  UIAnimateUnit* figure = UIController::Instance().CreateUIAnimationUnit();
  PanelBarracks* panel = panelBarracks.Get();
  if (!figure || !panel) return nullptr;
  figure->transform().SetParent(&transform(), false);
  figure->transform().setLocalScale({1, 1, 1});
  figure->transform().setLocalPosition({0, 0, 0});
  figure->SetLayers(gameObject(), panel->DragLayer.Get());
  figure->AllowDrag = true;
  engine::Ref<PanelBarracks> panelRef(panel);
  figure->DragEnds = [panelRef](UIAnimateUnit& unit, engine::PointerEventData& e) {
    if (PanelBarracks* p = panelRef.Get()) p->OnUnitDragEnd(unit, e);
  };
  // Handed out hidden: the caller sets place and character first, then activates it.
  figure->gameObject()->SetActive(false);
  panel->AddAnimationUnit(figure->gameObject());
  return figure;
}

void BarracksArea::UpdateCount() {
  // Recounted from the map instead of adjusted by one, so it can't drift; a negative entry counts
  // as 0, making 3, -1 and 2 a total of 5.
  TotalActors = 0;
  if (PlayerUnits)
    for (const auto& [character, count] : *PlayerUnits) TotalActors += std::max(count, 0);
  menu::SetText(GroupNum, std::to_string(TotalActors));
  Helper::CorrectChildZ(transform());
}

void BarracksArea::AddUnit(int actorId, UIAnimateUnit* figure, bool randomPos) {
  if (!PlayerUnits) return;
  PlayerUnits->Set(actorId, PlayerUnits->GetOr(actorId, 0) + 1);
  if (randomPos && figure)
    figure->transform().setLocalPosition(GroupId == 0 ? PanelBarracks::GetRandomReservePosition(actorId)
                                                      : PanelBarracks::GetRandomGroupPosition());
  UpdateCount();
}

void BarracksArea::RemoveUnit(int actorId) {
  if (PlayerUnits)
    if (int32_t* count = PlayerUnits->Find(actorId)) {
      // An entry must go when it reaches zero. CombainDict copies zero entries too, and
      // CallReserve would then take the type as already owned and refuse to recruit it.
      if (--*count <= 0) PlayerUnits->Erase(actorId);
    }
  UpdateCount();
}

// ---- PanelBarracks ----

void PanelBarracks::VisitFields(engine::FieldVisitor& v) {
  FadeUI::VisitFields(v);
  v.Field("Reserve", Reserve);
  v.Field("Group1", Group1);
  v.Field("Group2", Group2);
  v.Field("Group3", Group3);
  v.Field("TroopText", TroopText);
  v.Field("CostText", CostText);
  v.Field("DragLayer", DragLayer);
  v.Field("Tutorial", Tutorial);
  v.Field("m_RecruitButton", m_RecruitButton);
}

void PanelBarracks::Awake() {
  if (engine::Button* b = m_RecruitButton.Get()) b->onClick.AddListener([this] { CallReserve(); });
  menu::SetActive(Tutorial, false);
  PlayerDataClass::BattleInfo& battle = PlayerData::Battle;
  // Group ids 0 to 3 are what AreaOf looks up and what MoveAllowed reads, with 0 for the reserve.
  // The areas need their maps before the Refresh below.
  if (BarracksArea* a = Reserve.Get()) a->Init(0, battle.ReserveUnits, this);
  if (BarracksArea* a = Group1.Get()) a->Init(1, battle.Group1, this);
  if (BarracksArea* a = Group2.Get()) a->Init(2, battle.Group2, this);
  if (BarracksArea* a = Group3.Get()) a->Init(3, battle.Group3, this);
  initialised_ = true;
  Refresh();
}

void PanelBarracks::AddAnimationUnit(GameObject* o) {
  if (std::none_of(animationUnits.begin(), animationUnits.end(), [o](const auto& r) { return r.Get() == o; }))
    animationUnits.emplace_back(o);
}

void PanelBarracks::OnShow() {
  // Every figure goes back to the pool; the areas take them again as they rebuild.
  for (auto& figure : animationUnits)
    if (GameObject* o = figure.Get()) o->SetActive(false);
  Refresh();
  RefreshCost();
  // The flag is static and not saved: the hint appears once per run of the program, and only up to
  // stage level 3.
  if (PlayerData::Account.StageLv <= 3 && !TutorialShowed) {
    menu::SetActive(Tutorial, true);
    TutorialShowed = true;
  }
}

void PanelBarracks::Refresh() {
  for (BarracksArea* area : {Group1.Get(), Group2.Get(), Group3.Get(), Reserve.Get()})
    if (area) area->Refresh();
  // Comes after the areas, because each area's refresh writes a plain total to its label and the
  // reserve's is replaced here by the owned count and limit.
  UpdateTroopNum();
}

int PanelBarracks::CombainDict(const BarracksArea::Units& source, std::map<int, int>& target) {
  int total = 0;
  for (const auto& [character, count] : source) {
    target[character] += count;
    total += count;
  }
  return total;
}

int PanelBarracks::CostFor(int totalActors) {
  const int over = totalActors - 7;
  if (over <= 0) return 0;
  // Up to 7 soldiers the price is 0, then each started group of three adds 5: 8 to 10 cost 5, 11
  // to 13 cost 10, and 20 gives (13 + 2) / 3 * 5 = 25. The division has to come first to round up
  // to whole groups.
  return (over + 2) / 3 * 5;
}

void PanelBarracks::RefreshCost() {
  ActorNumbers.clear();
  const PlayerDataClass::BattleInfo& battle = PlayerData::Battle;
  TotalActors = 0;
  for (const auto* map : {&battle.ReserveUnits, &battle.Group1, &battle.Group2, &battle.Group3})
    TotalActors += CombainDict(*map, ActorNumbers);
  ReserveCost = CostFor(TotalActors);
  menu::SetText(CostText, std::to_string(ReserveCost));
}

void PanelBarracks::UpdateTroopNum() {
  const int n = Helper::GetTotalTroopNum(true);
  const std::string count = n > kMaxOwnedForSquad ? "<color=#E04E02>" + std::to_string(n) + "</color>" : std::to_string(n);
  menu::SetText(TroopText, "Active Troops<size=48> (" + count + " / " + std::to_string(kMaxOwnedForSquad) + ")</size>");
  if (BarracksArea* reserve = Reserve.Get()) menu::SetText(reserve->GroupNum, count + " / " + std::to_string(kMaxOwnedForSquad));
}

void PanelBarracks::CallReserve() {
  const std::string price = Helper::IntegerToString(ReserveCost);
  if (!menu_spending::CanSpend(PlayerData::Account.Gold, price)) {
    UIController::Instance().ShowTip("not enough gold");
    return;
  }
  if (TotalActors >= kMaxSoldiers) {
    UIController::Instance().ShowTip("maximum soldiers");
    return;
  }
  const ConfigData::关卡Data* stage = ConfigTables::关卡::Items.Find(PlayerData::Account.StageLv);
  const int type = stage ? stage->新兵种 : 0;
  // The stage's new type only; with none, or one already in the barracks, nothing is recruited.
  if (type == 0 || ActorNumbers.count(type) > 0) return;
  BarracksArea* reserve = Reserve.Get();
  UIAnimateUnit* figure = reserve ? reserve->GetFreePrefab() : nullptr;
  // Taken before the gold, so a failed figure costs the player nothing.
  if (!figure) return;
  figure->transform().setLocalPosition(kRecruitStart);
  figure->SetCharacter(type, 0, "idle", true, false);
  figure->gameObject()->SetActive(true);
  engine::Tweens::LocalMove(figure->transform(), GetRandomReservePosition(type), 0.5f)
      .OnComplete([] { UIController::Instance().PlaySoundEffect(kSoundArrive, 1, false); })
      .SetTarget(figure);
  menu_spending::TrySpendGold(price);
  // No random place here, since it would jump the figure away from the start of its slide.
  reserve->AddUnit(type, figure, false);
  menu_spending::RollGoldCounter();
  {
    engine::Prefs::Transaction together;  // the payment and the recruit are one write
    PlayerData::Account.Save();
    PlayerData::Battle.Save();
  }
  UIController::Instance().PlaySoundEffect(kSoundClick, 1, false);
  // Reprices the next recruit and adds the type to ActorNumbers, which stops a second press from
  // buying it again.
  RefreshCost();
}

BarracksArea* PanelBarracks::AreaOf(int groupId) const {
  for (BarracksArea* area : {Reserve.Get(), Group1.Get(), Group2.Get(), Group3.Get()})
    if (area && area->GroupId == groupId) return area;
  return nullptr;
}

bool PanelBarracks::IsInside(Vector3 point, const GameObject* area) { return menu::Contains(area, point); }

// The reserve takes anyone. A squad needs room under 10, and a soldier from the reserve also needs
// fewer than 20 owned. With 20 owned, a reserve soldier is turned away even from an empty squad,
// while one from squad 1 may still go to squad 2.
bool PanelBarracks::MoveAllowed(const BarracksArea& from, const BarracksArea& to) const {
  if (to.GroupId == 0) return true;
  if (to.TotalActors >= kSquadCapacity) return false;
  return from.GroupId != 0 || Helper::GetTotalTroopNum(true) < kMaxOwnedForSquad;
}

void PanelBarracks::OnUnitDragEnd(UIAnimateUnit& unit, engine::PointerEventData& e) {
  const Vector3 point{e.position.x, e.position.y, 0};
  BarracksArea* target = nullptr;
  for (BarracksArea* area : {Reserve.Get(), Group1.Get(), Group2.Get(), Group3.Get()})
    if (area && IsInside(point, area->gameObject())) {
      target = area;
      break;
    }
  // A drop in the figure's own area counts as no target, so it goes back to its original position.
  if (target && target->GroupId == unit.GroupId) target = nullptr;
  BarracksArea* from = AreaOf(unit.GroupId);
  if (!target || !from || !MoveAllowed(*from, *target)) {
    GameObject* home = unit.OriginalParent.Get();
    unit.transform().SetParent(home ? &home->transform() : nullptr, true);
    unit.transform().setPosition(unit.OriginalPosition);
    return;
  }
  // AreaOf finds the source by this id, so it must change with the move or the next drag would
  // take the soldier from the wrong map.
  unit.GroupId = target->GroupId;
  unit.transform().SetParent(&target->transform(), true);
  unit.SetLayers(target->gameObject(), DragLayer.Get());
  UIController::Instance().PlaySoundEffect(kSoundArrive, 1, false);
  from->RemoveUnit(unit.ActorId);
  target->AddUnit(unit.ActorId, &unit, true);
  PlayerData::Battle.Save();
  UpdateTroopNum();
}

Vector3 PanelBarracks::GetRandomGroupPosition() {
  return {static_cast<float>(engine::Random::Range(-200, 200)), static_cast<float>(engine::Random::Range(-195, -130)), 0};
}

Vector3 PanelBarracks::GetRandomReservePosition(int actorId) {
  const float y = static_cast<float>(engine::Random::Range(-100, 20));
  // Far left column for any other type. The four x ranges don't overlap, so the listed types stand
  // apart from each other and from the rest.
  int minX = -700, maxX = -470;
  switch (actorId) {
    case 10101: minX = 520, maxX = 780; break;
    case 10102: minX = 90, maxX = 410; break;
    case 10103: minX = -300, maxX = -60; break;
    default: break;
  }
  return {static_cast<float>(engine::Random::Range(minX, maxX)), y, 0};
}
