/*
 * Declares a scene component with one template field for most kinds of object, a Create method for
 * each kind and a private list behind it. Methods that return a pointer can return null, which
 * callers must expect; the void ones start the object themselves and simply show nothing when it
 * cannot be made. The stage manager must be known, through Awake or SetStageManager, before items
 * or crates are asked for, because their templates come from it.
 */
#pragma once
// The battle's short-lived objects kept for reuse: projectiles, hit effects, buff and summon
// icons, loot pick-ups, balloons, crates, revive icons and souls. A request hands out the first
// free object of its kind, else makes one from the kind's template. Objects go back by entering
// their free state themselves; nothing is ever removed, reordered or destroyed.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/data/save/records.h"
#include "game/units/base/buff.h"
#include "game/units/projectiles/projectiles.h"

// Pointers to these are enough here. SeismicWave needs its full definition, from projectiles.h,
// because its nested Direction type is used in a signature.
class Actor;
class Airdrop;
class ActorSoul;
class Bonus;
class BonusBalloon;
class BuffIcon;
class Effect;
class ReviveItem;
class BattleWorld;
class StageManager;

class ObjectPool : public engine::ComponentOf<ObjectPool> {
 public:
  static constexpr const char* kTypeName = "ObjectPool";

  // Loot items and crates have no field here, as their templates are looked up by id in the stage
  // manager. An empty field does no harm until its kind is requested and no free object exists;
  // then an error is logged.
  engine::Ref<engine::GameObject> m_ArrowPrefab, m_SpearPrefab, m_AxeHitPrefab, m_ArrowHitPrefab, m_CollisionPrefab,
      m_HitGroundPrefab, m_InvinciblePrefab, m_IncreaseForcePrefab, m_IncreaseAgilityPrefab, m_RecurePrefab,
      m_MoraleUpPrefab, m_SummonIconPrefab, m_OrgeWarriorStonePrefab, m_TrollWizardStonePrefab, m_SeismicWavePrefab,
      m_BonusBalloonPrefab, m_ReviveItemPrefab, m_ActorSoulPrefab;

  // Null when the id has no usable template. Every kind except gold is also entered in the stage
  // manager's Bonuses.
  Bonus* CreateBonus(int _id);
  // The balloon also joins the stage manager's Actors1 at each hand-out.
  BonusBalloon* CreateBonusBalloon();
  Airdrop* CreateAirdorp(int _id);
  // The projectile is started at once and not returned, so everything it needs must be in the
  // arguments. _stageManager is read only when a new one has to be made.
  void CreateArrow(int _damage, float _force, engine::Vector3 _position, engine::Vector3 _rotation,
                   engine::Vector3 _velocity, BattleWorld* _stageManager, Actor* _owner);
  void CreateSpear(int _damage, float _force, engine::Vector3 _position, engine::Vector3 _rotation,
                   engine::Vector3 _velocity, BattleWorld* _stageManager, Actor* _owner);
  void CreateOrgeStone(int _damage, float _force, engine::Vector3 _position, engine::Vector3 _rotation,
                       engine::Vector3 _velocity, BattleWorld* _stageManager, Actor* _owner);
  void CreateTrollWizardStone(int _damage, float _force, engine::Vector3 _position, engine::Vector3 _velocity,
                              BattleWorld* _stageManager, Actor* _owner);
  // _addHpValue and _direction are passed to the wave on first use and on every reuse.
  void CreateSeismicWave(int _damage, float _force, int _addHpValue, engine::Vector3 _position,
                         SeismicWave::Direction _direction, BattleWorld* _stageManager, Actor* _owner);
  void CreateAxeHit(engine::Vector3 _position);
  void CreateArrowHit(engine::Vector3 _position);
  void CreateCollisionEffect(engine::Vector3 _position, float _angle);
  void CreateHitGroundEffect(engine::Vector3 _position, float _angle);
  // Kinds of buff that have no icon are ignored without a log entry.
  void CreateBuffIcon(BuffTypes _type, engine::Transform* _parent);
  void CreateSummonIcon(engine::Transform* _parent);
  // _parent matters only when a new item is made; a reused one is not moved to it here.
  ReviveItem* CreateReviveItem(const PlayerDataClass::Actor& _actor, engine::Transform* _parent);
  // Despite its name, _position is a transform, handed on to the soul as it is.
  ActorSoul* CreateActorSoulItem(const PlayerDataClass::Actor& _actorInfo, engine::Transform* _position);

  // The lists, for tests and the benchmark figures.
  const std::vector<Bonus*>& BonusPool() const { return bonusPool; }
  const std::vector<BonusBalloon*>& BonusBalloonPool() const { return bonusBalloonPool; }
  const std::vector<Airdrop*>& AirdropPool() const { return airdropPool; }
  const std::vector<Arrow*>& ArrowPool() const { return arrowPool; }
  const std::vector<TrollJavelinSpear*>& SpearPool() const { return spearPool; }
  const std::vector<Stone*>& OrgeStonePool() const { return orgeStonePool; }
  const std::vector<TrollWizardBullet*>& TrollWizardBulletPool() const { return TrollWizardStonePool; }
  const std::vector<Effect*>& AxeHitPool() const { return axeHitPool; }
  const std::vector<Effect*>& CollisionPool() const { return collisionPool; }
  // Of the buff icon lists, only this one can be read from outside.
  const std::vector<BuffIcon*>& InvincibleIcons() const { return InvincibleIconPool; }
  const std::vector<ReviveItem*>& ReviveItemPool() const { return reviveItemPool; }
  StageManager* GetStageManager() const { return stageManager; }
  // Called before Awake, this wins over the manager Awake would look up.
  void SetStageManager(StageManager* sm) { stageManager = sm; }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  // A new object from `prefab` with its component T; none, logged, when the template is missing
  // or lacks the component (the caller then does without).
  template <class T>
  T* Make(const engine::GameObject* prefab, const char* what, engine::Vector3 rotation = {}, bool withRotation = false);
  // Both member templates are defined in the .cpp, so they can be used only there.
  template <class... Args>
  void HandOutEffect(std::vector<Effect*>& list, const engine::GameObject* prefab, const char* what, Args... args);

  // Plain pointers, tested with IsAlive before reuse. A list grows only when no live object in it
  // fits the request.
  std::vector<Bonus*> bonusPool;
  std::vector<BonusBalloon*> bonusBalloonPool;
  std::vector<Airdrop*> airdropPool;
  std::vector<Arrow*> arrowPool;
  std::vector<TrollJavelinSpear*> spearPool;
  std::vector<Stone*> orgeStonePool;
  std::vector<TrollWizardBullet*> TrollWizardStonePool;
  // One list for each effect template, so a free arrow hit is never shown as a collision. The icon
  // lists below are split for the same reason.
  std::vector<Effect*> axeHitPool, arrowHitPool, collisionPool, hitGroundPool;
  std::vector<SeismicWave*> seismicWavePool;
  std::vector<BuffIcon*> summonIconPool, InvincibleIconPool, IncreaseForceIconPool, IncreaseAgilityIconPool, RecurePool,
      MoraleUpPool;
  std::vector<ReviveItem*> reviveItemPool;
  std::vector<ActorSoul*> actorSoulPool;
  // While this is null, balloons can still be made but are not entered in any world list.
  StageManager* stageManager = nullptr;
};
