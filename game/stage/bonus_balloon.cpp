/*
 * Flies a balloon that carries a pick-up, as a state machine stepped by Update. Show places it and
 * enters Move; Wander flies straight legs until moveNum passes kLegs, Drift then takes it left,
 * and Push moves it after a hit before handing back to one of those two. ApplyDamage and
 * ExplodeDamage both end in Hit, which chooses between a push and death. Dead releases the pick-up
 * and starts the death animation, whose end sets isPlayOver so that a later Update deactivates the
 * object. Initialize has to precede Show, since it finds the figure and registers that listener.
 */
#include "game/stage/bonus_balloon.h"

#include <cmath>

#include "engine/core/random.h"
#include "game/core/sound/audio_manager.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/stage/camera_controller.h"
#include "game/stage/stage_manager.h"

namespace {
constexpr float kTopY = 40, kBottomY = 10, kLeftX = -50, kRightX = 50;  // the wander box, from the camera
constexpr float kPushSpeed = 120;
}  // namespace

void BonusBalloon::VisitFields(engine::FieldVisitor& v) {
  Actor::VisitFields(v);
  v.Field("m_Idle", m_Idle);
  v.Field("m_Dead", m_Dead);
  v.Field("m_ItemParent", m_ItemParent);
  v.Field("m_DeadClip", m_DeadClip.ref());
}

void BonusBalloon::Initialize(BattleWorld* _stageManager) {
  stageManager = _stageManager;
  InitData(m_ConfigID);
  side = Side::Neutral;
  IsInit = true;
  TakeNewId();
  skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
  if (skeletonAnimation) {
    skeletonAnimation->Initialize();
    // The listener holds a raw pointer to this balloon, so the figure must not go on playing after
    // the balloon component is gone.
    skeletonAnimation->state().AddCompleteListener([this](engine::TrackEntry& e) { HandleAnimationComplete(e); });
  }
}

engine::Transform& BonusBalloon::ItemParent() {
  engine::GameObject* parent = m_ItemParent.Get();
  return parent ? parent->transform() : gameObject()->transform();
}

void BonusBalloon::PlayIdle() {
  if (skeletonAnimation && skeletonAnimation->valid()) skeletonAnimation->SetAnimation(0, m_Idle, true);
}

void BonusBalloon::HandleAnimationComplete(engine::TrackEntry& entry) {
  // Leaving the view waits for the balloon's own step: this runs inside the figure's update.
  if (entry.animationName() == m_Dead) isPlayOver = true;
}

void BonusBalloon::Show(engine::Transform* bonusTransform, Bonus* _bonus, Bonus::BonusType type) {
  dead = false;
  moveNum = 0;
  InitData(m_ConfigID);
  // Read before the pick-up is hung under the balloon further down; without a transform the
  // balloon rises from its own last place.
  const engine::Vector3 at = bonusTransform ? bonusTransform->position() : position();
  gameObject()->transform().setPosition({at.x, at.y + 10, at.z});
  gameObject()->SetActive(true);
  // Entering Move aims the first leg from the current position, so the balloon has to be placed
  // before this. It also takes moveNum from 0 to 1.
  ChangeStatus(BalloonStates::Move);
  bonus = _bonus;
  if (bonusTransform) {
    bonusTransform->SetParent(&ItemParent(), true);
    bonusTransform->setLocalPosition({type == Bonus::BonusType::Barrel ? 0.65f : 0.0f, 0, -2});
  }
}

// The result is a distance for this frame, not a speed, because the controller's Velocity is
// already multiplied by frame time. Outside the Moving state it is 0, so a velocity left over from
// earlier scrolling is not used.
float BonusBalloon::CameraDx() const {
  const CameraController* cam = stageManager ? stageManager->GetCameraController() : nullptr;
  return cam && cam->States() == CameraController::CameraStates::Moving ? cam->Velocity().x : 0;
}

// Takes a random point ahead of the balloon and keeps just the unit direction to it. From (30, 20)
// towards (0, 20) the angle is pi and the vector (-1, 0). The point is no stop: the leg goes on
// until an edge of the box turns it.
void BonusBalloon::AimLeg() {
  ++moveNum;
  const CameraController* cam = stageManager ? stageManager->GetCameraController() : nullptr;
  const engine::Vector3 c = cam ? cam->gameObject()->transform().position() : engine::Vector3{};
  const engine::Vector3 aim{c.x + static_cast<float>(engine::Random::Range(-40, 0)),
                            c.y + static_cast<float>(engine::Random::Range(10, 20)), 0};
  const float angle = std::atan2(aim.y - position().y, aim.x - position().x);
  mMoveVector = {std::cos(angle), std::sin(angle), 0};
}

void BonusBalloon::ChangeStatus(BalloonStates state, engine::Vector3 push) {
  // Once dead is set, Move is the one state still accepted, so a late hit cannot pull a falling
  // balloon back into flight.
  if (dead && state != BalloonStates::Move) return;
  states = state;
  switch (state) {
    case BalloonStates::Move:
      PlayIdle();
      moveMark = moveType::bottom;
      AimLeg();
      break;
    case BalloonStates::Leave:
      PlayIdle();
      // The marker starts at the bottom, matching the upward speed (else it would climb for good).
      leaveMark = moveType::bottom;
      speedY = Speed();
      break;
    case BalloonStates::GotHit:
      PlayIdle();
      // The length of the push is the distance still to travel. A zero push gets an upward
      // direction instead of a division by zero, and Push then ends it on its first step.
      pushMagnitude = std::sqrt(push.x * push.x + push.y * push.y + push.z * push.z);
      pushDirection = pushMagnitude > 0 ? push * (1 / pushMagnitude) : engine::Vector3{0, 1, 0};
      break;
    case BalloonStates::Dead:
      Dead();
      break;
    default: break;
  }
}

void BonusBalloon::Hit(engine::Vector3 direction, float force) {
  // A hit during a running push neither restarts nor lengthens it, but one that finds no hit
  // points left still kills. Force 10 becomes a push of 10 * 10 * 0.15 = 15 units, whatever its
  // sign.
  if (currentHp > 0 && states != BalloonStates::GotHit) {
    ChangeStatus(BalloonStates::GotHit, direction * (std::fabs(force) * 10 * 0.15f));
  } else if (currentHp <= 0) {
    ChangeStatus(BalloonStates::Dead);
  }
}

void BonusBalloon::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  if (dead) return;
  // The base call comes first because Hit decides by the hit points it leaves.
  Actor::ApplyDamage(damage, source, _force);
  // Straight up is used when there is no source or when it stands exactly on the balloon, where no
  // direction can be worked out.
  engine::Vector3 d{0, 1, 0};
  if (source) {
    const engine::Vector3 to = position() - source->position();
    const float len = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    if (len > 0) d = to * (1 / len);
  }
  Hit(d, _force);
}

void BonusBalloon::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) {
  if (dead) return;
  Actor::ApplyDamage(damage, source, _force);
  // The push points away from the blast in the x-y plane. At the very centre atan2(0, 0) is 0, so
  // the balloon goes to the right.
  const float angle = std::atan2(position().y - explosionPoint.y, position().x - explosionPoint.x);
  Hit({std::cos(angle), std::sin(angle), 0}, _force);
}

// Shot down, collected or swept: the carried pick-up falls (or stays where it is), the empty
// balloon drops out of the sky and goes back to the pool's free state.
void BonusBalloon::Dead() {
  if (dead) return;
  dead = true;
  states = BalloonStates::Dead;
  // Without a figure there is no death to watch: it leaves the view at once.
  isPlayOver = !(skeletonAnimation && skeletonAnimation->valid() && skeletonAnimation->SetAnimation(0, m_Dead, false));
  Bonus* carried = bonus.Get();
  bonus.Reset();
  // Worked out before anything is detached, as the parent link is the proof that the pick-up still
  // hangs here and was not taken by something else.
  const bool carrying = carried && carried->gameObject()->transform().parent() == &ItemParent();
  // Whatever hangs under it stays where it is, in the state it has.
  std::vector<engine::GameObject*> hanging = ItemParent().children();
  // The loop walks a copy, since SetParent changes the child list. Without m_ItemParent the list
  // holds the balloon's own children, so just the pick-up is let go.
  if (m_ItemParent)
    for (engine::GameObject* child : hanging) child->transform().SetParent(nullptr, true);
  else if (carrying)
    carried->gameObject()->transform().SetParent(nullptr, true);
  // Down is called for a balloon with no hit points left; one ended through DestroyObj with hit
  // points remaining leaves the pick-up where it was.
  if (carrying && currentHp <= 0) carried->Down();
  if (m_DeadClip) AudioManager::Instance().PlaySound(m_DeadClip, 1, false);
}

void BonusBalloon::DestroyObj() {
  if (!dead) Dead();
}

void BonusBalloon::Wander(float dt) {
  // Show, turns at an edge and the return from a push each raise moveNum, so hits shorten the
  // wandering. The seventh aim gives 7 > 6, and the next Wander switches to Leave.
  if (moveNum > kLegs) {
    ChangeStatus(BalloonStates::Leave);
    return;
  }
  const CameraController* cam = stageManager ? stageManager->GetCameraController() : nullptr;
  const engine::Vector3 c = cam ? cam->gameObject()->transform().position() : engine::Vector3{};
  const engine::Vector3 p = position();
  auto turn = [&](moveType side) {
    moveMark = side;
    AimLeg();
  };
  // The mark lets an edge turn the balloon once; without it, a new leg would be aimed and counted
  // in each frame spent outside. One turn at most happens per step, with x tested before y.
  if (p.x > c.x + kRightX && moveMark != moveType::right) turn(moveType::right);
  else if (p.x < c.x + kLeftX && moveMark != moveType::left) turn(moveType::left);
  else if (p.y > c.y + kTopY && moveMark != moveType::top) turn(moveType::top);
  else if (p.y < c.y + kBottomY && moveMark != moveType::bottom) turn(moveType::bottom);
  // The camera's displacement this frame is added before the sum is scaled by frame time.
  const float vx = CameraDx() + (mMoveVector.x > 0 ? Speed() : -Speed());
  // The sign comes from mMoveVector alone, hence the absolute value. With Speed() 5 and a camera
  // step of 0.2, vx is 5.2 on a leg to the right and -4.8 on one to the left.
  gameObject()->transform().Translate({mMoveVector.x * std::fabs(vx) * dt, mMoveVector.y * std::fabs(Speed()) * dt, 0});
}

void BonusBalloon::Drift(float dt) {
  const float y = position().y;
  // The limits are compared with world y here, while Wander adds the camera's y to them. Crossing
  // one reverses speedY once, so the balloon rises and sinks between them.
  if (y > kTopY && leaveMark != moveType::top) {
    leaveMark = moveType::top;
    speedY = -Speed();
  } else if (y < kBottomY && leaveMark != moveType::bottom) {
    leaveMark = moveType::bottom;
    speedY = Speed();
  }
  gameObject()->transform().Translate({(CameraDx() - Speed()) * dt, speedY * dt, 0});
}

void BonusBalloon::Push(float dt) {
  const float s = kPushSpeed * dt;
  // The final step covers just what is left, so the push never overshoots. With 15 units and
  // frames of 0.02 s a step is 2.4: six full steps make 14.4 and the seventh moves 0.6.
  const bool last = pushMagnitude <= s;
  const float push = last ? pushMagnitude : s;
  pushMagnitude = last ? 0 : pushMagnitude - s;
  const CameraController* cam = stageManager ? stageManager->GetCameraController() : nullptr;
  const engine::Vector3 v = cam ? cam->Velocity() : engine::Vector3{};
  // Velocity is already this frame's displacement, so it is added without dt to keep the balloon
  // moving along with the view.
  gameObject()->transform().Translate({v.x + pushDirection.x * push, v.y + pushDirection.y * push, 0});
  const float y = position().y;
  // Reaching a height limit ends the push early and drops the rest. A balloon that had used up its
  // legs goes back to Leave; otherwise Move aims a new leg.
  if (y > 54 - Height || last || y < Height) ChangeStatus(moveNum > kLegs ? BalloonStates::Leave : BalloonStates::Move);
}

void BonusBalloon::Update() {
  const float dt = engine::Time::deltaTime();
  // Runs before the switch, so a state change made during it already applies to this frame's step.
  UpdateBuffs(dt);
  switch (states) {
    case BalloonStates::Move: Wander(dt); break;
    case BalloonStates::Leave: Drift(dt); break;
    case BalloonStates::GotHit: Push(dt); break;
    case BalloonStates::Dead:
      // It falls through its controller, stopped by what it meets, until its death has played.
      if (isPlayOver) {
        gameObject()->SetActive(false);
        break;
      }
      // The fall has a constant speed rather than an acceleration: at 0.02 s per frame it is -50 *
      // 0.02 = -1 unit each time.
      if (characterController) characterController->Move({0, kGravity * dt, 0});
      else gameObject()->transform().Translate({0, kGravity * dt, 0});
      break;
    default: break;
  }
}
