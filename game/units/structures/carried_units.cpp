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
