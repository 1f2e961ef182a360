#pragma once
// The battle's summon gauge: every killed unit that is not the player's adds its summon value,
// which brings the roster's soldiers into the first squad one at a time.
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

class StageManager;

class SummonActorManager : public engine::ComponentOf<SummonActorManager> {
 public:
  static constexpr const char* kTypeName = "SummonActorManager";

  engine::Ref<engine::Image> m_Bar;

  void AddSummonValue(int _value);
  int Gauge() const { return gauge; }
  void VisitFields(engine::FieldVisitor& v) override { v.Field("m_Bar", m_Bar); }

 private:
  int gauge = 0;
};
