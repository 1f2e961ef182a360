/*
 * Runs a pick-up from launch to collection as a state machine stepped by Update. Gold rises, then
 * homes in on the aircraft and pays out on reaching it. Other kinds fall until they land and go
 * Idle; Pick throws them up, a pooled balloon takes them over, and Absorb collects them. Show must
 * come first, since it supplies the stage that effects, balloons and homing read. Collected or
 * abandoned pick-ups end in Spend, which pools or destroys the object.
 */
#include "game/stage/bonus.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "game/aircraft/plane.h"
#include "game/core/sound/audio_manager.h"
#include "game/stage/bonus_balloon.h"
#include "game/stage/object_pool.h"
#include "game/stage/stage_manager.h"

namespace {
// Sets how high launches go: a start speed of 90 climbs 90 * 90 / 200 = 40.5 units in 0.9 seconds.
constexpr float kGravity = -100;
constexpr float kDeg2Rad = 0.017453292f;
}  // namespace

// Covers the template values only; state, velocity and the pooling flag are set at run time by
// Show and ChangeStatus.
void Bonus::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_BonusType", m_BonusType);
  v.Field("m_ItemId", m_ItemId);
  v.Field("m_LayerMask", m_LayerMask);
  v.Field("m_Speed", m_Speed);
  v.Field("m_Amount", m_Amount);
  v.Field("m_WeaponType", m_WeaponType);
  v.Field("m_Radius", m_Radius);
  v.Field("m_Height", m_Height);
  v.Field("m_AbsorbAudio", m_AbsorbAudio.ref());
  v.Field("m_AbsorbVolume", m_AbsorbVolume);
}

void Bonus::Initialize(BattleWorld* _stageManager) { stageManager = _stageManager; }

void Bonus::Show(engine::Vector3 position, float _angle, BattleWorld* _stageManager) {
  Initialize(_stageManager);
  gameObject()->transform().setPosition(position);
  // Marks the object as pooled, so Spend deactivates it instead of destroying it.
  reusable = true;
  gameObject()->SetActive(true);
  const bool gold = m_BonusType == BonusType::Gold;
  const float speed = gold ? engine::Random::Range(45.0f, 90.0f) : engine::Random::Range(9.0f, 22.5f);
  // The angle is in degrees from the x axis: 90 sends the pick-up straight up, 0 sends it along
  // +x.
  velocity = {std::cos(_angle * kDeg2Rad) * speed, std::sin(_angle * kDeg2Rad) * speed, 0};
  ChangeStatus(gold ? BonusStates::Rising : BonusStates::Animating);
}

void Bonus::Show(BattleWorld* _stageManager) {
  if (m_BonusType == BonusType::Gold) {
    engine::Destroy(gameObject());
    return;
  }
  Initialize(_stageManager);
  reusable = false;
  gameObject()->SetActive(true);
  // Straight up, so it comes down at the x where it was placed.
  velocity = {0, engine::Random::Range(9.0f, 22.5f), 0};
  ChangeStatus(BonusStates::Animating);
}

bool Bonus::IsSoldierCollided(float minx, float miny, float maxx, float maxy) const {
  const engine::Vector3 p = gameObject()->transform().position();
  // The position is the middle of the bottom edge, not the centre. At x 10, y 0 with radius 2 and
  // height 3 the box spans 8 to 12 and 0 to 3. Touching edges count as a hit.
  return !(p.x + m_Radius < minx || maxx < p.x - m_Radius || p.y + m_Height < miny || maxy < p.y);
}

bool Bonus::IsPlaneCollided(float minx, float miny, float maxx, float maxy) const {
  return IsSoldierCollided(minx, miny, maxx, maxy);
}

bool Bonus::Pick(Actor* actor) {
  (void)actor;
  if (m_BonusType == BonusType::Gold) return false;
  // The upward speed of 90 is handed over as the state's launch velocity. True means the throw
  // began, not that a balloon was found.
  ChangeStatus(BonusStates::CreateBalloon, engine::Vector3{0, 90, 0});
  return true;
}

bool Bonus::CreateBalloon() {
  ObjectPool* pool = stageManager ? stageManager->GetObjectPool() : nullptr;
  BonusBalloon* balloon = pool ? pool->CreateBonusBalloon() : nullptr;
  mBonusBalloon = balloon;
  // The state is left alone here, so while it is still CreateBalloon the next Update tries again.
  if (!balloon) return false;
  // Idle stops Update from moving the pick-up before the balloon takes over its transform.
  ChangeStatus(BonusStates::Idle);
  balloon->Show(&gameObject()->transform(), this, m_BonusType);
  return true;
}

// Collected once: a spent pick-up gives nothing, whatever touches it again.
void Bonus::Absorb() {
  if (states == BonusStates::Unused) return;
  // Read before Spend, which detaches a pooled pick-up. The parent test matters because the
  // balloon reference is not cleared when the pick-up drops.
  BonusBalloon* carrier = gameObject()->transform().parent() ? mBonusBalloon.Get() : nullptr;
  DoEffect();
  Spend();
  if (carrier) carrier->ChangeStatus(BonusBalloon::BalloonStates::Dead);
}

void Bonus::DoEffect(std::any param) {
  (void)param;
  if (m_AbsorbAudio) AudioManager::Instance().PlaySound(m_AbsorbAudio, m_AbsorbVolume, false);
  if (!stageManager) return;
  Plane* plane = stageManager->GetPlane();
  switch (m_BonusType) {
    // The fraction is cut off: an amount of 2.9 adds 2.
    case BonusType::Gold: stageManager->GoldValue += static_cast<int>(m_Amount); break;
    case BonusType::Weapon:
      if (plane) plane->SwitchWeapon(static_cast<Plane::PlaneWeaponTypes>(m_WeaponType));
      break;
    case BonusType::Barrel:
      if (plane) plane->SetEnergyLevel(plane->EnergyLevel + 1);
      break;
  }
}

void Bonus::Abandon() { Spend(); }

void Bonus::Down() {
  // The speed left from the throw was never cleared on hanging up, so without this the pick-up
  // would resume that motion.
  velocity = {};
  ChangeStatus(BonusStates::Animating);
}

void Bonus::Spend() {
  // Absorb and Update both do nothing in this state, which keeps the effect from being given
  // twice.
  states = BonusStates::Unused;
  // A pooled pick-up leaves the balloon it hangs under before it goes back to the pool.
  if (reusable) {
    gameObject()->transform().SetParent(nullptr, true);
    gameObject()->SetActive(false);
  } else {
    engine::Destroy(gameObject());
  }
}

void Bonus::ChangeStatus(BonusStates state, std::any param) {
  const int v = static_cast<int>(state);
  // A value outside the enum is ignored and the current state stays.
  if (v < 0 || v > static_cast<int>(BonusStates::Unused)) return;
  states = state;
  if (state == BonusStates::CreateBalloon || state == BonusStates::Throwing) {
    // The pointer form of any_cast gives null instead of throwing, so a missing launch velocity
    // keeps the current one.
    if (const auto* launch = std::any_cast<engine::Vector3>(&param)) velocity = *launch;
  }
}

bool Bonus::Fly(bool landingTest) {
  const float dt = engine::Time::deltaTime();
  engine::Transform& t = gameObject()->transform();
  const engine::Vector3 p0 = t.position();
  // The vertical move takes the mean of the old and new vertical speed.
  const engine::Vector3 p1{p0.x + velocity.x * dt, p0.y + (velocity.y + kGravity * dt * 0.5f) * dt, p0.z};
  // With speed 10 and a step of 0.1 s, the move above is (10 - 5) * 0.1 = 0.5 and the new speed is
  // 0.
  velocity.y += kGravity * dt;
  t.setPosition(p1);
  // No landing while still rising, or a throw from the ground could end on the ground it starts
  // from.
  if (!landingTest || velocity.y > 0) return false;
  // Tests the whole path of this step, so a fast fall cannot skip through thin ground.
  const auto hit = IsGrounded(p0, p1);
  // Only surfaces facing upward count; walls and undersides are passed over.
  if (!hit || hit->normal.y <= 0) return false;
  t.setPosition({hit->point.x, hit->point.y + m_Radius, p0.z});
  velocity = {};
  ChangeStatus(BonusStates::Idle);
  return true;
}

void Bonus::Update() {
  switch (states) {
    case BonusStates::Animating:
    case BonusStates::Throwing: Fly(true); return;
    case BonusStates::Rising:
      Fly(false);
      if (velocity.y <= 0) ChangeStatus(BonusStates::Attracting);
      return;
    case BonusStates::CreateBalloon:
      Fly(true);
      // Tested after the move, so a balloon is requested only once the pick-up is above height 0.
      if (gameObject()->transform().position().y > 0) CreateBalloon();
      return;
    case BonusStates::Attracting: {
      const Plane* plane = stageManager ? stageManager->GetPlane() : nullptr;
      // Gold goes on flying to a falling aircraft; only the wreck on the ground stops it.
      if (!plane || plane->states == Plane::PlaneStates::Dead) return;
      const engine::Vector3 p0 = gameObject()->transform().position();
      const engine::Vector3 to = plane->position() - p0;
      const float dist = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
      const float step = m_Speed * engine::Time::deltaTime();
      // With speed 60, a 0.02 s frame, and radii 2 and 5, the step is 1.2 and the reach 8.2.
      const float reach = m_Radius + plane->Radius + step;
      // Collected within reach of this frame's step, so it never overshoots the aircraft.
      if (dist * dist <= reach * reach) {
        DoEffect();
        Spend();
        return;
      }
      // Scales the offset to the length of one step. The distance exceeds the reach here, so it is
      // not zero when divided by.
      gameObject()->transform().setPosition(p0 + to * (step / dist));
      return;
    }
    default: return;
  }
}

// A non-null result does not prove the pick-up still hangs there, since Down leaves the reference
// set.
BonusBalloon* Bonus::Balloon() const { return mBonusBalloon.Get(); }

std::optional<engine::RaycastHit> Bonus::IsGrounded(engine::Vector3 startPoint, engine::Vector3 endPoint) const {
  return engine::Physics::Linecast(startPoint, endPoint, m_LayerMask);
}
