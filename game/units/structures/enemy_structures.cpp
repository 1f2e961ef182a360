// The barricade, the stake and the watchtower: stand, take hits, break at 0 hit points.
#include "game/units/structures/carried_units.h"
#include "game/units/structures/enemy_rack.h"
#include "game/units/structures/enemy_stake.h"
#include "game/units/structures/enemy_watchtower.h"
#include "game/units/types/knight.h"

namespace {
// Hit points through the unit base, then broken at 0.
template <class T>
void TakeHit(T& s) {
  // The callers run the base's damage first, because this reads the hit points that are left. T
  // has to offer a DeadStatus whose S is its state enum with a Dead value.
  if (s.currentHp <= 0) s.ChangeStatus(T::DeadStatus::S::Dead);
}
}  // namespace

// ---- Barricade ----------------------------------------------------------------------------

void EnemyRack::Start() {
  StartStructure();
  InitializeActor(m_Side);
  Make<IdleStatus>(EnemyRackStates::Idle);
  Make<DeadStatus>(EnemyRackStates::Dead);
  // The first change of state comes after both Make calls, so that the state objects exist when it
  // is asked for.
  ChangeStatus(EnemyRackStates::Idle);
}

// The attacker gets the full damage and force of its own blow. A null source fails the cast, so
// nothing is returned.
void EnemyRack::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  Actor::ApplyDamage(damage, source, _force);
  // A knight's lance comes back at it, whether or not the barricade felt the blow.
  if (dynamic_cast<Knight*>(source)) source->ApplyDamage(damage, this, _force);
  // Comes after the return blow, so a barricade broken by a knight still strikes back: a blow of
  // 30 against 20 hit points returns 30 before the change to Dead.
  TakeHit(*this);
}

void EnemyRack::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) {
  // Blasts are not returned, even when their source is a knight.
  Actor::ExplodeDamage(damage, _force, explosionPoint, source);
  TakeHit(*this);
}

// ---- Stake --------------------------------------------------------------------------------

void EnemyStake::Start() {
  StartStructure();
  InitializeActor(m_Side);
  Make<IdleStatus>(EnemyStakeStates::Idle);
  Make<DeadStatus>(EnemyStakeStates::Dead);
  ChangeStatus(EnemyStakeStates::Idle);
}

void EnemyStake::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  // Lowers the hit points that TakeHit then reads; in the other order the stake would break one
  // hit late.
  Actor::ApplyDamage(damage, source, _force);
  TakeHit(*this);
}

void EnemyStake::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) {
  Actor::ExplodeDamage(damage, _force, explosionPoint, source);
  TakeHit(*this);
}

// ---- Watchtower ---------------------------------------------------------------------------

EnemyWatchtower::EnemyWatchtower(const EnemyWatchtower& o)
    : engine::ComponentOf<EnemyWatchtower, StructureFrame<EnemyWatchtower, EnemyWatchtowerStates, 2>>(o),
      m_ActorParent(o.m_ActorParent), m_Children(o.m_Children) {}

void EnemyWatchtower::VisitFields(engine::FieldVisitor& v) {
  UnitBase::VisitFields(v);
  v.Field("m_ActorParent", m_ActorParent);
  v.Field("m_Children", m_Children);
}

std::vector<Actor*> EnemyWatchtower::InitStageData(BattleWorld* _stageManager) {
  stageManager = _stageManager;
  // Unlike the cage, the tower returns its riders, so they enter the battle at once; references
  // that resolve to null are left out.
  return ListRiders(m_Children);
}

void EnemyWatchtower::Start() {
  StartStructure();
  InitializeActor(m_Side);
  Make<IdleStatus>(EnemyWatchtowerStates::Idle);
  Make<DeadStatus>(EnemyWatchtowerStates::Dead);
  ChangeStatus(EnemyWatchtowerStates::Idle);
}

void EnemyWatchtower::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  Actor::ApplyDamage(damage, source, _force);
  TakeHit(*this);
}

void EnemyWatchtower::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) {
  Actor::ExplodeDamage(damage, _force, explosionPoint, source);
  TakeHit(*this);
}

void EnemyWatchtower::Dead() {
  // Dead can be asked for again, and this test keeps the riders from being told twice.
  if (dead) return;
  // The riders are told before the base marks the tower dead.
  TellRidersParentDead(m_Children);
  Actor::Dead();
}

void EnemyWatchtower::DestroyObj() {
  // Has to precede the base call: riders still attached would go with the tower's objects. The
  // emptied list also means that a later Dead reaches nobody.
  LeaveRidersBehind(m_ActorParent.Get(), m_Children);
  Actor::DestroyObj();
}
