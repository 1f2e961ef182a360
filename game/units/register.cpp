/*
 * Hands the unit classes to the engine's component registry, one Add per type, all from a single
 * function that keeps no state of its own.
 */
#include "game/units/register.h"

#include "engine/resources/component_registry.h"
#include "game/units/base/actor.h"
#include "game/units/base/actor_blood.h"
#include "game/units/base/actor_talking.h"
#include "game/units/base/buff_icon.h"
#include "game/units/flyers/enemy_balloon.h"
#include "game/units/flyers/enemy_bird.h"
#include "game/units/flyers/fly_weapon.h"
#include "game/units/structures/enemy_bucket.h"
#include "game/units/structures/enemy_cage.h"
#include "game/units/structures/enemy_fireworks.h"
#include "game/units/structures/enemy_grass.h"
#include "game/units/structures/enemy_rack.h"
#include "game/units/structures/enemy_stake.h"
#include "game/units/structures/enemy_watchtower.h"
#include "game/units/types/archer.h"
#include "game/units/types/knight.h"
#include "game/units/types/orge_warrior.h"
#include "game/units/types/orge_wizard.h"
#include "game/units/types/troll_javelin.h"
#include "game/units/types/troll_warrior.h"
#include "game/units/types/troll_wizard.h"
#include "game/units/types/warrior.h"

// Nothing in this function finds types by itself: a class is registered here only if it has its
// own line, and its header has to be included above so that the template can name it. Base classes
// such as Actor and FlyWeapon are listed beside more specific ones, each as an entry of its own.
void RegisterUnitComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Add<Actor>();
  ComponentRegistry::Add<Warrior>();
  ComponentRegistry::Add<Archer>();
  ComponentRegistry::Add<Knight>();
  ComponentRegistry::Add<OrgeWarrior>();
  ComponentRegistry::Add<OrgeWizard>();
  ComponentRegistry::Add<TrollWarrior>();
  ComponentRegistry::Add<TrollJavelin>();
  ComponentRegistry::Add<TrollWizard>();
  ComponentRegistry::Add<EnemyBalloon>();
  ComponentRegistry::Add<EnemyBird>();
  ComponentRegistry::Add<EnemyRack>();
  ComponentRegistry::Add<EnemyWatchtower>();
  ComponentRegistry::Add<EnemyBucket>();
  ComponentRegistry::Add<EnemyCage>();
  ComponentRegistry::Add<EnemyStake>();
  ComponentRegistry::Add<EnemyGrass>();
  ComponentRegistry::Add<EnemyFireworks>();
  ComponentRegistry::Add<FlyWeapon>();
  // This type and the spear below have no include named after them; their declarations come in
  // through the headers above, so removing one of those can break these lines.
  ComponentRegistry::Add<FlyWeapon_Fire>();
  ComponentRegistry::Add<FlyWeapon_Spear>();
  ComponentRegistry::Add<ActorBlood>();
  ComponentRegistry::Add<ActorTalking>();
  ComponentRegistry::Add<BuffIcon>();
}
