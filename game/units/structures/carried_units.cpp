/*
 * Resolves a carrier's rider references at each use and skips those that come back null, so a
 * rider that is gone needs no removal from the list.
 */
#include "game/units/structures/carried_units.h"

void TellRidersParentDead(const std::vector<engine::Ref<Actor>>& riders) {
  for (const auto& ref : riders)
    if (Actor* a = ref.Get()) a->ParentDead();
}

std::vector<Actor*> ListRiders(const std::vector<engine::Ref<Actor>>& riders) {
  std::vector<Actor*> out;
  for (const auto& ref : riders)
    if (Actor* a = ref.Get()) out.push_back(a);
  return out;
}

void LeaveRidersBehind(engine::GameObject* actorParent, std::vector<engine::Ref<Actor>>& riders) {
  if (actorParent) actorParent->transform().DetachChildren();
  riders.clear();
}
