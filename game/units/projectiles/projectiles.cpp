/*
 * Gives each pooled projectile its rules and traits, and runs the seismic wave. The four Rules()
 * overrides feed the shared flight in BaseArrow, which calls the spear's two traits around a
 * strike and the bolt's hooks when it enters Shooting or Hitting. The wave does not use that
 * flight: Reuse arms it, Update calls Wave each frame to move it along the ground, and StrikeUnit
 * wears its strength down. It ends when its distance or strength is used up, or by a roll once it
 * is weak.
 */
#include "game/units/projectiles/projectiles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/round.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/core/scene_helpers/particles_turning.h"
#include "game/stage/effect.h"
#include "game/stage/object_pool.h"
#include "game/battle/battle_world.h"
#include "game/units/base/actor.h"
#include "game/units/base/actor_group.h"
#include "game/units/types/troll_javelin.h"

// ---- The four pooled projectiles: their rules --------------------------------------------

const ProjectileRules& Arrow::Rules() const {
  // A single instance is built on the first call and shared by all arrows, so the reference stays
  // valid. The stay keeps its default of 15 seconds.
  static const ProjectileRules rules{.gravity = true, .thick = false, .turnAlongPath = true, .strike = StrikeRule::Stick};
  return rules;
}

const ProjectileRules& TrollJavelinSpear::Rules() const {
  static const ProjectileRules rules{.gravity = true, .thick = false, .turnAlongPath = true, .strike = StrikeRule::Stick};
  return rules;
}

const ProjectileRules& Stone::Rules() const {
  // The thick test reports no shield, so a stone's strike never counts as a shield hit.
  static const ProjectileRules rules{.gravity = true, .thick = true, .turnAlongPath = false, .strike = StrikeRule::PassThrough,
                                     .planeOncePerFlight = true, .leavesPlayArea = true};
  return rules;
}

const ProjectileRules& TrollWizardBullet::Rules() const {
  static const ProjectileRules rules{.gravity = false, .thick = true, .turnAlongPath = false, .strike = StrikeRule::Stop,
                                     .groundSound = true, .leavesPlayArea = true, .stay = 4};
  return rules;
}

// ---- The spear's traits ----------------------------------------------------------------

void TrollJavelinSpear::DiffAgility(AttackableObject* target) {
  // The cast yields null when the thrower is absent or of another type; the spear then flies
  // without its traits.
  const TrollJavelin* thrower = dynamic_cast<const TrollJavelin*>(Owner());
  if (!target || !thrower || !thrower->IsTriggering(thrower->mDiffAgilityRate)) return;
  target->GetBuff(Buff::CreateBuff(BuffTypes::DecreaseAgility, HandleRepetitionPatterns::Additive,
                                   thrower->mDiffAgilityTime, thrower->mDiffAgilityValue));
}

// Runs after the spear's own damage, so the health compared is what the blow left. With Hp() 200
// the limit is about 60: a victim left at 50 may, if the roll succeeds, take another 2000.
void TrollJavelinSpear::KillEnemy(AttackableObject* target) {
  TrollJavelin* thrower = dynamic_cast<TrollJavelin*>(Owner());
  if (!target || !thrower || target->CurrentHp() >= 0.3f * target->Hp()) return;
  if (!thrower->IsTriggering(thrower->mKillRate)) return;
  const double finishing = 10.0 * target->Hp();
  target->ApplyDamage(engine::RoundHalfToEvenToUInt(finishing), thrower, 0);
}

// ---- The bolt's fire and impact --------------------------------------------------------

TrollWizardBullet::TrollWizardBullet(const TrollWizardBullet& o)
    : engine::ComponentOf<TrollWizardBullet, BaseArrow>(o), m_FireObj(o.m_FireObj), m_HitEffect(o.m_HitEffect) {}

void TrollWizardBullet::VisitFields(engine::FieldVisitor& v) {
  BaseArrow::VisitFields(v);
  v.Field("m_FireObj", m_FireObj);
  v.Field("m_HitEffect", m_HitEffect);
}

void TrollWizardBullet::OnShootingEnter() {
  engine::GameObject* fire = m_FireObj.Get();
  if (!fire) return;
  fire->SetActive(true);
  // The flame is drawn for a rightward flight: a leftward bolt mirrors it, and its particles
  // start turned to the heading.
  const engine::Vector3 v = Velocity();
  const float a = std::atan2(v.y, v.x) * 57.29578f;
  // atan2 stays within -180 to 180. Straight up (90) counts as rightward, straight down (-90) as
  // leftward.
  const bool leftwards = (a > 90 && a <= 270) || (a > -270 && a <= -90);
  // A heading of 45 degrees turns the fire by -45 unmirrored; a heading of 135 gives 135 - 180 =
  // -45, mirrored.
  ParticlesOrientation::SetRotation(*fire, leftwards ? a - 180 : -a, leftwards);
}

void TrollWizardBullet::OnHittingEnter() {
  if (engine::GameObject* fire = m_FireObj.Get()) fire->SetActive(false);
  Effect* effect = m_HitEffect.Get();
  if (!effect) return;
  const engine::Vector3 at = gameObject()->transform().position();
  // The impact is initialized once in the bolt's life. The flag is not reset on reuse, so later
  // stops only show the effect again at the new place.
  if (!isShowHitEffect) {
    isShowHitEffect = true;
    effect->gameObject()->SetActive(true);
    effect->Initialize(at);
  } else {
    effect->Show(at);
  }
}

// ---- The seismic wave ------------------------------------------------------------------

void SeismicWave::VisitFields(engine::FieldVisitor& v) {
  engine::Behaviour::VisitFields(v);
  v.Field("m_LayerMask", m_LayerMask);
  v.Field("m_Speed", m_Speed);
  v.Field("m_Height", m_Height);
}

Actor* SeismicWave::Owner() const { return owner.Peek(); }

void SeismicWave::Initialize(int _damage, float _force, int _addHpValue, engine::Vector3 _position, Direction _direction,
                             BattleWorld* _stageManager, Actor* _owner) {
  stageManager = _stageManager;
  Reuse(_damage, _force, _addHpValue, _position, _direction, _owner);
}

// The extra strength has to be stored before ChangeStatus, which adds it to maxHp. Only Initialize
// sets the stage, so it must have run once before.
void SeismicWave::Reuse(int _damage, float _force, int _addHpValue, engine::Vector3 _position, Direction _direction, Actor* _owner) {
  gameObject()->SetActive(true);
  owner = _owner;
  ownerSide = _owner ? _owner->side : Side::Neutral;
  damage = _damage, force = _force, addHpValue = _addHpValue;
  direction = _direction;
  gameObject()->transform().setPosition(_position);
  ChangeStatus(SeismicWaveStates::Waving);
}

void SeismicWave::ChangeStatus(SeismicWaveStates s) {
  states = s;
  if (s == SeismicWaveStates::Waving) {
    // At the default speed of 50 the default distance of 350 lasts 7 seconds. An extra of 200
    // starts the wave at a strength of 1200.
    moveDistance = totalDistance;
    currHp = maxHp + addHpValue;
    collidedIds.clear();
  } else {
    gameObject()->SetActive(false);
  }
}

void SeismicWave::Update() {
  if (states == SeismicWaveStates::Waving) Wave();
  else gameObject()->SetActive(false);
}

void SeismicWave::Wave() {
  engine::Transform& t = gameObject()->transform();
  // The place before this frame's move is kept: the hit effect appears there, while units are
  // measured from the new place.
  const engine::Vector3 p = t.position();
  const float move = m_Speed * engine::Time::deltaTime();
  t.Translate({direction == Direction::Left ? -move : move, 0, 0});
  // Only the sideways move is counted; climbing or dropping with the ground costs no distance.
  moveDistance -= move;
  // Along the ground: on it, tilted with its slope; over a gap it keeps its height.
  const engine::Vector3 at = t.position();
  // The ray drops from height 0, so ground is found only between 0 and -60, whatever the wave's
  // own height.
  if (auto hit = engine::Physics::Raycast({at.x, 0, 0}, {0, -1, 0}, 60, m_LayerMask)) {
    t.setPosition({hit->point.x, hit->point.y + m_Height, at.z});
    // A level normal (0, 1) gives no tilt; (-0.6, 0.8), ground rising to the right, gives about 37
    // degrees.
    t.setEulerAngles({0, 0, std::atan2(-hit->normal.x, hit->normal.y) * 57.29578f});
  }
  // A struck soldier may die and leave the live list: walk a copy.
  std::vector<AttackableObject*> opponents;
  if (stageManager) {
    const auto& list = ownerSide == Side::Justice ? stageManager->Enemies : stageManager->GetActorGroupManager().GetActorList();
    for (const auto& r : list)
      if (AttackableObject* o = r.Get()) opponents.push_back(o);
  }
  const engine::Vector3 w = t.position();
  for (AttackableObject* unit : opponents) {
    if (currHp <= 0) break;
    // Tested inside the loop, since an earlier strike of this same frame may have killed a unit
    // further down the copy.
    if (unit->dead || !unit->IsInit) continue;
    const engine::Vector3 u = unit->position();
    if (std::fabs(u.y - w.y) > 5) continue;
    if (std::find(collidedIds.begin(), collidedIds.end(), unit->Id()) != collidedIds.end()) continue;
    // Rounding puts the reach just under 5.5: a gap of 5.4 becomes 5 and strikes, while 5.5 goes
    // to the even 6 and misses.
    if (engine::RoundHalfToEven(std::fabs(u.x - w.x)) >= 6) continue;
    // False means the wave is already Unused, so the rest of the frame is skipped.
    if (!StrikeUnit(unit, p)) return;
  }
  if (moveDistance <= 0 || currHp <= 0) ChangeStatus(SeismicWaveStates::Unused);
}

bool SeismicWave::StrikeUnit(AttackableObject* unit, engine::Vector3 from) {
  if (stageManager && stageManager->GetObjectPool()) stageManager->GetObjectPool()->CreateArrowHit(from);
  const float W = unit->Weight();
  const engine::Vector3 u = unit->position();
  // The heavier the unit, the harder the blow and the push, from below it (upwards).
  const double blow = std::max(0.0, std::trunc(0.5 * W + 20));
  // A weight of 50 gives a blow of 45 and a push of 70. The bounds of 0 and 4e9 keep the cast
  // within an unsigned 32-bit number.
  unit->ExplodeDamage(static_cast<uint32_t>(std::min(blow, 4e9)), 0.8f * W + 30, {u.x, u.y - 10, u.z}, Owner());
  collidedIds.push_back(unit->Id());
  // The roll sees the strength before this strike's loss, and the unit has already been hit. From
  // 1000, the first 31 strikes pass without a roll and the 32nd meets 70, where a roll above 70
  // ends the wave.
  if (currHp < 100) {
    const int r = engine::Random::Range(0, 100);
    if (r > currHp) {
      ChangeStatus(SeismicWaveStates::Unused);
      return false;
    }
  }
  currHp -= dekayValue;
  return true;
}
