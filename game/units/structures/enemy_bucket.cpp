/*
 * Runs the barrel through Idle, GotHit and Dead. Both damage entries let the base take the hit
 * first and then pass any knock on; entering GotHit either starts a flight or, at 0 hit points,
 * goes straight on to Dead. The flight is integrated by hand and ends on the platform or on the
 * ground. Death plays an animation whose event sets off the blast.
 */
#include "game/units/structures/enemy_bucket.h"

#include "engine/core/log.h"
#include "game/core/cfg.h"

using EnemyBucketStatus::EnemyBucketStutes;

// Only the template values are copied; the event pointer and blasted start at their defaults, so a
// copy looks up its own event in Start and still has its blast to come.
EnemyBucket::EnemyBucket(const EnemyBucket& o)
    : engine::ComponentOf<EnemyBucket, StructureFrame<EnemyBucket, EnemyBucketStutes, 3>>(o), m_BombEvent(o.m_BombEvent),
      m_ParentTransform(o.m_ParentTransform), m_LimitX(o.m_LimitX), m_LimitY(o.m_LimitY), m_BlastEffect(o.m_BlastEffect),
      m_IsCreateSmoke(o.m_IsCreateSmoke), m_IsDownMove(o.m_IsDownMove) {}

void EnemyBucket::VisitFields(engine::FieldVisitor& v) {
  UnitBase::VisitFields(v);
  v.Field("m_BombEvent", m_BombEvent);
  v.Field("m_ParentTransform", m_ParentTransform);
  v.Field("m_LimitX", m_LimitX);
  v.Field("m_LimitY", m_LimitY);
  v.Field("m_BlastEffect", m_BlastEffect);
  v.Field("m_IsCreateSmoke", m_IsCreateSmoke);
  v.Field("m_IsDownMove", m_IsDownMove);
}

void EnemyBucket::Start() {
  // The absolute value keeps the radius positive for a figure mirrored by a negative scale: -2
  // gives 50.
  mDamageRadius = std::fabs(gameObject()->transform().localScale().x) * 25;
  StartStructure();
  mBombEventData = FindEvent(m_BombEvent);
  if (!mBombEventData)
    engine::Log::Error("EnemyBucket: the death animation has no event '" + m_BombEvent + "'; it blows up as it dies");
  InitializeActor(m_Side);
  Make<IdleStatus>(EnemyBucketStutes::Idle);
  Make<GotHitStatus>(EnemyBucketStutes::GotHit);
  Make<DeadStatus>(EnemyBucketStutes::Dead);
  ChangeStatus(EnemyBucketStutes::Idle);
  if (Effect* blast = m_BlastEffect.Get()) blast->gameObject()->SetActive(false);
}

void EnemyBucket::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  if (dead) return;
  Actor::ApplyDamage(damage, source, _force);
  Knock(GetApplyHitData(_force));
}

void EnemyBucket::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) {
  if (dead) return;
  Actor::ExplodeDamage(damage, _force, explosionPoint, source);
  Knock(GetExplodeHitData(_force, explosionPoint));
}

void EnemyBucket::Knock(std::optional<GotHitData> hit) {
  if (hit) ChangeStatus(EnemyBucketStutes::GotHit, *hit);
}

void EnemyBucket::ParentDead() {
  if (dead) return;
  gameObject()->transform().SetParent(nullptr, true);
  m_IsDownMove = true;
}

void EnemyBucket::HandleAnimationStateEvent(const engine::AnimationEvent& e) {
  // Events are matched by pointer. The null test matters when m_BombEvent was not found: an event
  // without data would otherwise equal the null mBombEventData.
  if (e.data && e.data == mBombEventData) Blast();
}

void EnemyBucket::Blast() {
  if (blasted) return;
  // Set before the damage goes out, so a repeated event or a call coming back through Explode
  // cannot blast twice.
  blasted = true;
  PlayClip(m_DeadClip);
  const engine::Vector3 p = position();
  const engine::Vector3 point{p.x, p.y + Height / 2, p.z};
  if (Effect* blast = m_BlastEffect.Get()) {
    blast->gameObject()->SetActive(true);
    blast->Initialize(point);
  }
  CreateBonus();
  Explode(point, AtkValue());
}

void EnemyBucket::IdleStatus::Update() {
  // A barrel with m_IsDownMove off hangs where it was placed until ParentDead or a fall off the
  // platform turns it on.
  if (isGrounded || !owner.m_IsDownMove) return;
  owner.MoveBy(MoveVector * engine::Time::deltaTime());
  isGrounded = owner.ControllerGrounded();
}

void EnemyBucket::GotHitStatus::Enter(std::any param) {
  // Tested before param is read, so a deadly hit starts no flight.
  if (owner.currentHp <= 0) {
    owner.ChangeStatus(EnemyBucketStutes::Dead);
    return;
  }
  const GotHitData hit = std::any_cast<GotHitData>(param);
  const float h = Cfg::GotHitValue * owner.GetHitForce(std::fabs(hit.force));
  const float s = std::sin(hit.radian);
  // On the ground a downward knock is turned upward. With h = 10 and an angle of -30 degrees, y is
  // 5 on the ground but -5 in the air; x is 8.66 in both.
  velocity = {h * std::cos(hit.radian), h * (owner.ControllerGrounded() ? std::fabs(s) : s), 0};
  isGrounded = false;
}

void EnemyBucket::GotHitStatus::Update() {
  if (isGrounded) {
    owner.ChangeStatus(EnemyBucketStutes::Idle);
    return;
  }
  const float dt = engine::Time::deltaTime();
  const float a = -100 * dt;
  // Half of the step's speed change gives the mean speed over the step. From y speed 20 with dt
  // 0.1, a is -10, the barrel rises 1.5 and the speed drops to 10.
  owner.MoveBy(engine::Vector3{velocity.x, velocity.y + a / 2, velocity.z} * dt);
  velocity.y += a;
  isGrounded = IsGrounded();
}

bool EnemyBucket::GotHitStatus::IsGrounded() {
  engine::GameObject* platform = owner.m_ParentTransform.Get();
  if (!platform) return owner.ControllerGrounded();
  engine::Transform& t = owner.gameObject()->transform();
  const engine::Vector3 deck = platform->transform().position(), p = t.position();
  // m_LimitX is the full width of the platform: 6 allows 3 to either side of its centre.
  if (std::fabs(deck.x - p.x) <= owner.m_LimitX / 2) {
    const float rest = deck.y - owner.m_LimitY;
    // Resting height itself still counts as flight; only below it does the barrel land and snap
    // back. With the deck at 10 and m_LimitY 2, a barrel at 7.9 is set to 8.
    if (p.y >= rest) return false;
    t.setPosition({p.x, rest, p.z});
    return true;
  }
  // Pushed off the edge: it leaves the platform and falls to the ground.
  t.SetParent(nullptr, true);
  // With the platform forgotten, later landing tests ask the controller about the ground instead.
  owner.m_ParentTransform = nullptr;
  owner.m_IsDownMove = true;
  return owner.ControllerGrounded();
}

void EnemyBucket::DeadStatus::Enter(std::any) {
  owner.Dead();
  owner.PlayOnce(owner.m_Dead);
  // A figure whose death has no blast event still blows up, at once.
  if (!owner.mBombEventData) owner.Blast();
}
