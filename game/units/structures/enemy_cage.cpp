/*
 * Binds the caged units to the battle at set-up and frees them in two steps. The hit that takes
 * the last hit points collects them in releasing and switches to Dead; the next Update activates
 * them. Binding walks m_Children while release takes what is held under m_ActorParent, so a unit
 * has to be in both to go through the whole path.
 */
#include "game/units/structures/enemy_cage.h"

using EnemyCageStatus::EnemyCageStutes;

EnemyCage::EnemyCage(const EnemyCage& o)
    : engine::ComponentOf<EnemyCage, StructureFrame<EnemyCage, EnemyCageStutes, 2>>(o), m_ActorParent(o.m_ActorParent),
      m_Children(o.m_Children) {}

void EnemyCage::VisitFields(engine::FieldVisitor& v) {
  UnitBase::VisitFields(v);
  v.Field("m_ActorParent", m_ActorParent);
  v.Field("m_Children", m_Children);
}

std::vector<Actor*> EnemyCage::InitStageData(BattleWorld* _stageManager) {
  stageManager = _stageManager;
  for (const auto& child : m_Children)
    if (Actor* a = child.Get()) a->InitStageData(_stageManager);
  return {};
}

void EnemyCage::Start() {
  StartStructure();
  InitializeActor(m_Side);
  Make<IdleStatus>(EnemyCageStutes::Idle);
  Make<DeadStatus>(EnemyCageStutes::Dead);
  ChangeStatus(EnemyCageStutes::Idle);
}

void EnemyCage::Update() {
  // The list is emptied before the walk, so each unit is activated once and anything added
  // meanwhile waits for the next step.
  auto freed = std::move(releasing);
  releasing.clear();
  for (const auto& ref : freed)
    if (Actor* a = ref.Get()) a->Activation(true);
  StructureFrame::Update();
}

void EnemyCage::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  if (dead) return;
  Actor::ApplyDamage(damage, source, _force);
  BreakIfDestroyed();
}

void EnemyCage::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) {
  if (dead) return;
  Actor::ExplodeDamage(damage, _force, explosionPoint, source);
  BreakIfDestroyed();
}

void EnemyCage::BreakIfDestroyed() {
  // Both callers return early once dead, so later hits do not collect the units again.
  if (currentHp <= 0) ActivationActor();
}

void EnemyCage::ActivationActor() {
  // Listed before the first release: a released unit leaves its parent.
  for (Actor* a : HeldActors(m_ActorParent.Get())) releasing.emplace_back(a);
  ChangeStatus(EnemyCageStutes::Dead);
}
