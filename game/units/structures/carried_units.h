#pragma once
// What the carriers (watchtower, balloon) do with the units riding them: they stand on the
// carrier until it dies, and are then told so.
#include <vector>

#include "engine/scene/object.h"
#include "game/units/base/actor.h"

// stand-in: the fighters that are still stand-ins ride by a flag of their own; the others keep to
// their carrier by their own rules (the archer's parent and limits).
void HoldRiders(const std::vector<engine::Ref<Actor>>& riders);
// The riders a carrier hands the battle to list: they are held on the carrier until it dies.
std::vector<Actor*> ListRiders(const std::vector<engine::Ref<Actor>>& riders);
// ParentDead on every rider in list order.
void TellRidersParentDead(const std::vector<engine::Ref<Actor>>& riders);
// A carrier removed from the battle leaves its riders in the scene and forgets them.
void LeaveRidersBehind(engine::GameObject* actorParent, std::vector<engine::Ref<Actor>>& riders);
