#pragma once
// What the carriers (watchtower, balloon) do with the units riding them: they stand on the
// carrier until it dies, and are then told so.
#include <vector>

#include "engine/scene/object.h"
#include "game/units/base/actor.h"

// The riders a carrier hands the battle to list; they keep to their carrier by their own rules
// (the archer's parent and limits) until it dies.
std::vector<Actor*> ListRiders(const std::vector<engine::Ref<Actor>>& riders);
// ParentDead on every rider in list order.
void TellRidersParentDead(const std::vector<engine::Ref<Actor>>& riders);
// A carrier removed from the battle leaves its riders in the scene and forgets them.
void LeaveRidersBehind(engine::GameObject* actorParent, std::vector<engine::Ref<Actor>>& riders);
