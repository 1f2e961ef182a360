#pragma once
// The barracks: soldiers arranged into a reserve and three squads by dragging their figures
// between four areas, and reserve soldiers recruited for gold. The areas are the saved battle
// record's maps (character id to a number of soldiers), changed in place and saved after each
// move or recruit.
#include <map>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/data/save/ordered_map.h"
#include "game/ui/framework/fade_ui.h"
#include "game/ui/framework/ui_animate_unit.h"

class PanelBarracks;

class BarracksArea : public engine::ComponentOf<BarracksArea> {
 public:
  static constexpr const char* kTypeName = "BarracksArea";
  using Units = PlayerDataClass::OrderedMap<int32_t, int32_t>;

  int GroupId = 0;
  engine::Ref<engine::Text> GroupNum;
  // The battle record's map for this area (shared with the record, not copied).
  Units* PlayerUnits = nullptr;
  engine::Ref<PanelBarracks> panelBarracks;
  int TotalActors = 0;

  void Init(int groupId, Units& data, PanelBarracks* panel);
  // Rebuilds the area's figures from its map.
  void Refresh();
  void AddUnit(int actorId, UIAnimateUnit* figure, bool randomPos);
  void RemoveUnit(int actorId);
  void UpdateCount();
  UIAnimateUnit* GetFreePrefab();

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("GroupId", GroupId);
    v.Field("GroupNum", GroupNum);
  }
};

class PanelBarracks : public engine::ComponentOf<PanelBarracks, FadeUI> {
 public:
  static constexpr const char* kTypeName = "PanelBarracks";
  static constexpr int kMaxSoldiers = 20;     // in all four areas, for recruiting
  static constexpr int kSquadCapacity = 10;
  static constexpr int kMaxOwnedForSquad = 20;  // owned units, for moving a reserve soldier into a squad

  engine::Ref<BarracksArea> Reserve, Group1, Group2, Group3;
  engine::Ref<engine::Text> TroopText, CostText;
  engine::Ref<engine::GameObject> DragLayer;
  engine::Ref<engine::GameObject> Tutorial;
  engine::Ref<engine::Button> m_RecruitButton;

  int TotalActors = 0;
  std::map<int, int> ActorNumbers;
  int ReserveCost = 5;
  static inline bool TutorialShowed = false;

  void OnShow() override;
  void Refresh();
  void RefreshCost();
  void UpdateTroopNum();
  void CallReserve();
  void OnUnitDragEnd(UIAnimateUnit& unit, engine::PointerEventData& e);
  void AddAnimationUnit(engine::GameObject* o);
  static int CombainDict(const BarracksArea::Units& source, std::map<int, int>& target);
  static bool IsInside(engine::Vector3 point, const engine::GameObject* area);
  static engine::Vector3 GetRandomGroupPosition();
  static engine::Vector3 GetRandomReservePosition(int actorId);
  // The recruiting price for this many soldiers in all four areas.
  static int CostFor(int totalActors);
  BarracksArea* AreaOf(int groupId) const;

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  bool MoveAllowed(const BarracksArea& from, const BarracksArea& to) const;
  bool initialised_ = false;
};
