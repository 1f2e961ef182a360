/*
 * Works as a carrier without state objects: set-up collects the child actors, damage that empties
 * the hit points calls Die, and Update moves the figure. The character controller picks the
 * movement: with an enabled one it falls and stands on the ground, otherwise it flies.
 */
#include "game/units/structures/stand_in_things.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/time/time.h"
#include "game/units/types/archer.h"
#include "game/units/types/warrior.h"

std::vector<Actor*> StandInThing::InitStageData(StageManager* _stageManager) {
  stageManager = _stageManager;
  InitializeActor(m_Side);
  std::vector<Actor*> out = ChildActors();
  for (Actor* a : out) carried.emplace_back(a);
  // Carried archers stand on their carrier until it falls (they see to that themselves).
  if (!HidesUnits()) return out;
  // Hidden units wait, dormant and unlisted, bound to the battle by their holder.
  for (Actor* a : out) {
    // The two types hold separate flags, so each needs its own cast; both are cleared before the
    // unit is bound.
    if (auto* w = dynamic_cast<Warrior*>(a)) w->m_IsAction = false;
    if (auto* ar = dynamic_cast<Archer*>(a)) ar->m_IsAction = false;
    a->InitStageData(_stageManager);
  }
  return {};
}

bool StandInThing::Flies() const { return !characterController || !characterController->enabled(); }

void StandInThing::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  if (dead) return;
  Actor::ApplyDamage(damage, source, _force);
  if (currentHp <= 0) Die();
}

void StandInThing::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) {
  if (dead) return;
  Actor::ExplodeDamage(damage, _force, explosionPoint, source);
  if (currentHp <= 0) Die();
}

void StandInThing::Die() {
  // Marks the carrier dead first, so hits that arrive during the release are dropped by the guards
  // above.
  Dead();
  if (side == Side::Evil) CreateBonus();
  for (const auto& ref : carried) {
    Actor* a = ref.Get();
    // Riders killed earlier are passed over and not activated again.
    if (!a || a->dead) continue;
    a->ParentDead();
    a->Activation(true);
  }
  carried.clear();
  if (auto* figure = GetComponent<engine::SkeletonAnimation>(); figure && figure->valid() &&
                                                               figure->skeletonData()->FindAnimation("dead"))
    figure->SetAnimation(0, "dead", false);
}

void StandInThing::Update() {
  UpdateBuff();
  if (!IsInit) return;
  const float dt = engine::Time::deltaTime();
  engine::Transform& t = gameObject()->transform();
  if (Flies()) {
    // A dead flyer falls out of the sky; a live one drifts towards the player's side.
    if (dead) velocity.y += m_Gravity * dt;
    else velocity = {mIsGameOver || m_MaxSpeed <= 0 ? 0 : -Speed(), 0, 0};
    t.Translate(velocity * dt);
    return;
  }
  velocity.y += m_Gravity * dt;
  characterController->Move({0, velocity.y * dt, 0});
  // Without this reset the falling speed would keep growing while the figure stands.
  if (characterController->isGrounded()) velocity.y = 0;
}
