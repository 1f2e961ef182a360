#include "game/units/structures/carried_units.h"

#include "game/units/types/stand_in_types.h"

void HoldRiders(const std::vector<engine::Ref<Actor>>& riders) {
  for (const auto& ref : riders)
    if (auto* f = dynamic_cast<StandInFighter*>(ref.Get())) f->riding = true;
}

void TellRidersParentDead(const std::vector<engine::Ref<Actor>>& riders) {
  for (const auto& ref : riders) {
    Actor* a = ref.Get();
    if (!a) continue;
    a->ParentDead();
    if (auto* f = dynamic_cast<StandInFighter*>(a)) f->Release();
  }
}

std::vector<Actor*> ListRiders(const std::vector<engine::Ref<Actor>>& riders) {
  HoldRiders(riders);
  std::vector<Actor*> out;
  for (const auto& ref : riders)
    if (Actor* a = ref.Get()) out.push_back(a);
  return out;
}

void LeaveRidersBehind(engine::GameObject* actorParent, std::vector<engine::Ref<Actor>>& riders) {
  if (actorParent) actorParent->transform().DetachChildren();
  riders.clear();
}
