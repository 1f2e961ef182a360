/*
 * Keeps its units bound to the battle but unlisted while Idle tests on each update whether
 * somebody has come near. When that test succeeds, the units are activated and the grass counts as
 * dead. Direct damage does nothing and line tests never hit, so shots pass through; only
 * explosions have an effect, and they go to the units held under m_ActorParent.
 */
#include "game/units/structures/enemy_grass.h"

#include "game/aircraft/plane.h"
#include "game/battle/battle_world.h"
#include "game/units/base/actor_group.h"

using EnemyGrassStatus::EnemyGrassStutes;

EnemyGrass::EnemyGrass(const EnemyGrass& o)
    : engine::ComponentOf<EnemyGrass, StructureFrame<EnemyGrass, EnemyGrassStutes, 2>>(o), m_Action(o.m_Action),
      m_ActorParent(o.m_ActorParent), m_Children(o.m_Children) {}

void EnemyGrass::VisitFields(engine::FieldVisitor& v) {
  UnitBase::VisitFields(v);
  v.Field("m_Action", m_Action);
  v.Field("m_ActorParent", m_ActorParent);
  v.Field("m_Children", m_Children);
}

std::vector<Actor*> EnemyGrass::InitStageData(BattleWorld* _stageManager) {
  stageManager = _stageManager;
  for (const auto& child : m_Children)
    if (Actor* a = child.Get()) a->InitStageData(_stageManager);
  return {};
}

void EnemyGrass::Start() {
  StartStructure();
  InitializeActor(m_Side);
  Make<IdleStatus>(EnemyGrassStutes::Idle);
  Make<DeadStatus>(EnemyGrassStutes::Dead);
  ChangeStatus(EnemyGrassStutes::Idle);
}

void EnemyGrass::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  (void)damage, (void)source, (void)_force;
}

void EnemyGrass::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) {
  (void)explosionPoint;
  // The blast reaches the hidden units from below-left of the grass, so a knock throws them up
  // and out to the right; the grass itself never loses hit points.
  const engine::Vector3 p = position();
  // For grass at (20, 3) the blast is placed at (15, -2), wherever it really went off.
  const engine::Vector3 from{p.x - 5, p.y - 5, p.z};
  for (Actor* a : HeldActors(m_ActorParent.Get())) a->ExplodeDamage(damage, _force, from, source);
}

bool EnemyGrass::IsCollided(engine::Vector2, engine::Vector2, bool& shootShield) {
  // The result is written even on a miss, so the caller does not read a stale value.
  shootShield = false;
  return false;
}

bool EnemyGrass::IsCollided(engine::Vector2, engine::Vector2, float, float, float, float, float) { return false; }

void EnemyGrass::ActivationActor() {
  engine::GameObject* parent = m_ActorParent.Get();
  // Has to be asked before the units are activated, since released units leave their parent and
  // the count would be 0. Empty grass opens without the animation.
  if (parent && parent->transform().childCount() > 0) PlayOnce(m_Action);
  for (Actor* a : HeldActors(parent)) a->Activation(true);
  Dead();
  // Refused (the grass is dead now): it stays in Idle, whose later tests find nobody left.
  ChangeStatus(EnemyGrassStutes::Dead);
}

void EnemyGrass::IdleStatus::Enter(std::any) { owner.PlayOnce(owner.m_Idle); }

void EnemyGrass::IdleStatus::Update() {
  Sink();
  if (isAction()) owner.ActivationActor();
}

bool EnemyGrass::IdleStatus::isAction() {
  BattleWorld* sm = owner.GetStageManager();
  if (!sm) return false;
  std::vector<AttackableObject*> candidates;
  for (const auto& ref : sm->GetActorGroupManager().GetActorList()) candidates.push_back(ref.Get());
  // The aircraft, like a soldier's reference, may be null here; the loop below skips such entries.
  candidates.push_back(sm->GetPlane());
  const float reach = owner.EngageRange() + owner.Radius;
  const float x = owner.position().x;
  for (AttackableObject* c : candidates) {
    if (!c || c->dead || !c->IsInit) continue;
    // The difference is signed. With the grass at x 50 and a reach of 20, a soldier at 30 sets it
    // off, but one at 60 gives -10 and passes as well, so keeping to one side rests on
    // PositionIsTrue.
    if (owner.PositionIsTrue(c, owner.m_Side) && x - c->position().x <= reach) return true;
  }
  return false;
}
