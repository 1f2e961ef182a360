/*
 * Puts the component types of the battle into the registry, one call for each type, and leaves the
 * unit types to RegisterUnitComponents at the end. It has to run before a battle scene or template
 * is loaded, since those refer to components by name. The calls do not use one another's results.
 */
#include "game/stage/battle_components.h"

#include "engine/resources/component_registry.h"
#include "game/aircraft/explode_tyre.h"
#include "game/aircraft/plane.h"
#include "game/aircraft/plane_shoot_object.h"
#include "game/aircraft/plane_skill_icon.h"
#include "game/aircraft/plane_stones.h"
#include "game/stage/airdrop.h"
#include "game/stage/background.h"
#include "game/stage/block.h"
#include "game/stage/bonus.h"
#include "game/stage/bonus_balloon.h"
#include "game/stage/camera_controller.h"
#include "game/stage/effect.h"
#include "game/stage/object_pool.h"
#include "game/stage/spawner.h"
#include "game/stage/stage_manager.h"
#include "game/ui/battle/battle_end_panel.h"
#include "game/ui/battle/battle_notices.h"
#include "game/ui/battle/battle_panel.h"
#include "game/ui/battle/fault_panel.h"
#include "game/ui/battle/loading_panel.h"
#include "game/ui/battle/pause_panel.h"
#include "game/ui/battle/revive_item.h"
#include "game/ui/battle/summon_actor_manager.h"
#include "game/units/base/actor_soul.h"
#include "game/units/base/unit_figure.h"
#include "game/units/projectiles/projectiles.h"
#include "game/units/register.h"

// A new battle component needs both its header above and a line here, because Add is a template
// over the full type. Helper classes that a component builds for itself, such as the crate's or
// the block's states, are not components and have no place in this list.
void RegisterBattleComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Add<StageManager>();
  ComponentRegistry::Add<ObjectPool>();
  ComponentRegistry::Add<CameraController>();
  ComponentRegistry::Add<Block>();
  ComponentRegistry::Add<Spawner>();
  ComponentRegistry::Add<SpawnGroup>();
  ComponentRegistry::Add<Effect>();
  ComponentRegistry::Add<Bonus>();
  ComponentRegistry::Add<Airdrop>();
  ComponentRegistry::Add<BonusBalloon>();
  ComponentRegistry::Add<UnitFigure>();
  ComponentRegistry::Add<ActorSoul>();
  ComponentRegistry::Add<Arrow>();
  ComponentRegistry::Add<TrollJavelinSpear>();
  ComponentRegistry::Add<Stone>();
  ComponentRegistry::Add<TrollWizardBullet>();
  ComponentRegistry::Add<SeismicWave>();
  ComponentRegistry::Add<Plane>();
  ComponentRegistry::Add<PlaneBullet>();
  ComponentRegistry::Add<Cobblestone>();
  ComponentRegistry::Add<A2AStone>();
  ComponentRegistry::Add<ExplodeTyre>();
  ComponentRegistry::Add<PlaneSkillIcon>();
  ComponentRegistry::Add<PlaneHint>();
  ComponentRegistry::Add<BattlePanel>();
  ComponentRegistry::Add<BattleWeaponPanel>();
  ComponentRegistry::Add<BattleSkillPanel>();
  ComponentRegistry::Add<FaultPanel>();
  ComponentRegistry::Add<SummonActorManager>();
  ComponentRegistry::Add<LoadingPanel>();
  ComponentRegistry::Add<BossBlood>();
  ComponentRegistry::Add<LoadFailedNotice>();
  ComponentRegistry::Add<TutorialSlider>();
  ComponentRegistry::Add<BattleEndPanel>();
  ComponentRegistry::Add<PausePanel>();
  ComponentRegistry::Add<EnemyHead>();
  // The layers and their manager share one header but are separate components, so each needs its
  // own line; the manager's list refers to layers.
  ComponentRegistry::Add<BackGroundRoll>();
  ComponentRegistry::Add<BackGroundManager>();
  ComponentRegistry::Add<EnemyInfoPanel>();
  ComponentRegistry::Add<ReviveItem>();
  RegisterUnitComponents();
}
