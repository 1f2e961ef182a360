#pragma once
// The battle's summon gauge: a battle starts with no soldiers, every killed unit that is not the
// player's adds its summon value, and each time the gauge fills the next soldier of the roster
// (in board-slot order) joins squad 1. The bar shows the points towards the soldier awaited.
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "game/data/save/records.h"

class StageManager;

class SummonActorManager : public engine::ComponentOf<SummonActorManager> {
 public:
  static constexpr const char* kTypeName = "SummonActorManager";

  engine::Ref<engine::Image> m_Icon;
  engine::Ref<engine::Image> m_ValueBar;

  void Init(StageManager* _stageManager);
  void AddSummonValue(int value);
  void SetIcon(int cfgid);
  void SetBar(float value);
  // The points the soldier at queue position `index` needs; past the table's last row, its last
  // row's value.
  static int Threshold(int index);

  int ActorIndex() const { return mActorIndex; }
  int SummonValue() const { return mSummonValue; }
  const std::vector<PlayerDataClass::Actor>& Queue() const { return mActors; }

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  std::vector<PlayerDataClass::Actor> mActors;
  int mActorIndex = 0;
  int mSummonValue = 0;
  StageManager* mStageManager = nullptr;
};
