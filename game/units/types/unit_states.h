#pragma once
// The states every unit type shares, as templates over the type (Owner). Owner provides its
// enumeration (Owner::StatesEnum with Idle, Walk, Stand, GotHit, Dead, GoBack, PickUp, Create,
// Jump, CustomEvent), ChangeStatus(state, param), GotHitOver(), SteerLane(move), IsAction(),
// GoBackReengage() and the animation names of UnitBase.
#include <any>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

#include "engine/time/time.h"
#include "game/core/cfg.h"
#include "game/stage/camera_controller.h"
#include "game/battle/battle_world.h"
#include "game/units/base/actor_group.h"
#include "game/units/types/unit_frame.h"

namespace UnitStates {

// The hit data a GotHit or Dead entry was given; straight up with no force when there was none.
inline GotHitData HitDataOf(const std::any& param) {
  if (const GotHitData* d = std::any_cast<GotHitData>(&param)) return *d;
  return GotHitData{0, std::numbers::pi_v<float> / 2};
}

// The launch of a throw at `speed` along `radian`: on the ground it always leaves upwards.
template <class Owner>
engine::Vector3 ThrowVelocity(Owner& u, float speed, float radian) {
  const float s = std::sin(radian);
  return {speed * std::cos(radian), speed * (u.ControllerGrounded() ? std::fabs(s) : s), 0};
}

// A freshly spawned unit drops at 100 units/s onto the ground, then walks.
template <class Owner>
class CreateStatus : public Owner::Status {
 public:
  using S = typename Owner::StatesEnum;
  CreateStatus(Owner& o, S s) : Owner::Status(o, s) {}
  void Enter(std::any) override {
    this->owner.PlayOnce(this->owner.m_Idle);
    this->MoveVector = {0, -100, 0};
    isGrounded = false;
  }
  void Update() override {
    if (isGrounded) return;
    this->owner.MoveBy(this->MoveVector * engine::Time::deltaTime());
    isGrounded = this->owner.ControllerGrounded();
    if (isGrounded) this->owner.ChangeStatus(S::Walk, {});
  }
  bool isGrounded = false;
};

// Knock-back: thrown along the hit's angle by force / weight, up to Stand after a heavy blow.
template <class Owner>
class GotHitStatus : public Owner::Status {
 public:
  using S = typename Owner::StatesEnum;
  GotHitStatus(Owner& o, S s) : Owner::Status(o, s) {}
  void Enter(std::any param) override {
    Owner& u = this->owner;
    const GotHitData hit = HitDataOf(param);
    if (u.currentHp <= 0) {
      u.ChangeStatus(S::Dead, hit);
      return;
    }
    isStand = false;
    const float f = std::fabs(hit.force);
    if (f > u.weight) {
      isStand = true;
      u.PlayOnce(u.m_GotHit);
      u.Activation(false);  // a heavy blow wakes a dormant unit
    } else if (f >= u.weight / 5) {
      u.PlayOnce(u.m_Idle);
    } else {
      return;
    }
    if (!u.IsAction()) return;
    velocity = ThrowVelocity(u, u.GetHitForce(f) * Cfg::GotHitValue, hit.radian);
    isGrounded = false;
  }
  void Update() override {
    if (!isGrounded) isGrounded = this->owner.BallisticStep(velocity);
    if (!isGrounded) return;
    if (isStand) this->owner.ChangeStatus(S::Stand, true);
    else this->owner.GotHitOver();
  }
  bool isGrounded = true, isStand = false;
  engine::Vector3 velocity{};
};

// Getting up after a heavy blow; the type ends it by an event or a completion.
template <class Owner>
class StandStatus : public Owner::Status {
 public:
  using S = typename Owner::StatesEnum;
  StandStatus(Owner& o, S s) : Owner::Status(o, s) {}
  void Enter(std::any) override {
    this->owner.SetAnimationTimeScale(this->owner.GetActionTimeScale(1));
    this->owner.PlayOnce(this->owner.m_Stand);
  }
};

// A body on the ground: an enemy drops its loot once, then the body sinks away at 1 unit a second
// until the battle's sweep removes it.
template <class Owner>
void RestBody(Owner& u, bool& isCreateGold) {
  if (u.side == Side::Evil && !isCreateGold) {
    isCreateGold = true;
    u.CreateBonus();
    return;
  }
  u.gameObject()->transform().Translate({0, -engine::Time::deltaTime(), 0});
}

// Thrown up at twice the knock-back speed, then the body rests (some types sink already in
// flight: Owner::SinksInFlight; the axe troll dies without its cry: Owner::PlaysDeathClip).
template <class Owner>
class DeadStatus : public Owner::Status {
 public:
  using S = typename Owner::StatesEnum;
  DeadStatus(Owner& o, S s) : Owner::Status(o, s) {}
  void Enter(std::any param) override {
    Owner& u = this->owner;
    const GotHitData hit = HitDataOf(param);
    u.PlayOnce(u.m_Dead);
    u.Dead();
    const float s = std::fabs(u.GetHitForce(hit.force) * Cfg::GotHitValue * 2);
    velocity = {s * std::cos(hit.radian), std::fabs(s * std::sin(hit.radian)), 0};
    isGrounded = isCreateGold = false;
    if (u.PlaysDeathClip()) u.PlayClip(u.m_DeadClip);
  }
  void Update() override {
    Owner& u = this->owner;
    if (!isGrounded) {
      isGrounded = u.BallisticStep(velocity);
      if (u.SinksInFlight()) u.gameObject()->transform().Translate({0, -engine::Time::deltaTime(), 0});
      return;
    }
    RestBody(u, isCreateGold);
  }
  bool isGrounded = false, isCreateGold = false;
  engine::Vector3 velocity{};
};

// A soldier running back to its squad's place behind the camera, faster as it goes: to its top
// speed in 1.5 s (Owner::kGoBackSpeedUpInSeconds) or by 0.2 a frame. It stops on arrival; a type
// that lifts pick-ups on the way stops at one; with leave to re-engage it may turn on a target
// (Owner::GoBackReengage). The animation, its time scale and the end on the left are the type's.
template <class Owner>
class GoBackStatus : public Owner::Status {
 public:
  using S = typename Owner::StatesEnum;
  GoBackStatus(Owner& o, S s) : Owner::Status(o, s) {}
  void Enter(std::any param) override {
    Owner& u = this->owner;
    u.PlayLoop(u.GoBackAnimation());
    timeScale = u.GetActionTimeScale(u.GoBackTimeScale());
    u.SetAnimationTimeScale(timeScale);
    minSpeed = u.Speed();
    maxSpeed = u.MaxSpeed();
    speed = minSpeed;
    speedAddValue = std::fabs(maxSpeed - minSpeed) / 1.5f;
    endX = u.mActorGroup ? u.mActorGroup->GetRandomPointX() : 0;
    const bool* flag = std::any_cast<bool>(&param);
    isFindTarger = flag && *flag;
    direction = u.position().x > Goal() ? -1.0f : 1.0f;
    u.SetScaleX(direction);
  }
  void Update() override {
    Owner::Status::Update();
    Owner& u = this->owner;
    const float dt = engine::Time::deltaTime();
    speed = std::min(Owner::kGoBackSpeedUpInSeconds ? speed + speedAddValue * dt : speed + 0.2f, maxSpeed);
    u.SetAnimationTimeScale(minSpeed > 0 ? timeScale * speed / minSpeed : timeScale);
    u.SteerLane(this->MoveVector);
    this->MoveVector.x = direction;
    u.MoveBy(this->MoveVector * speed * dt);
    const float x = u.position().x, goal = Goal();
    if (direction > 0 && x > goal) {
      u.ChangeStatus(S::Walk, {});
      return;
    }
    if (direction < 0 && x < goal) {
      u.ChangeStatus(u.GoBackLeftEnd(), {});
      return;
    }
    if (u.GoBackChecksBonus() && u.CheckBonus()) return;  // only the player's units lift pick-ups
    if (isFindTarger) u.GoBackReengage();
  }
  float Goal() const { return this->owner.GetCameraPosition().x - endX; }
  float endX = 0, speed = 0, speedAddValue = 0, minSpeed = 0, maxSpeed = 0, timeScale = 1.5f;
  bool isFindTarger = false;
  float direction = 1;
};

// Out of a cage or the grass: a hop up and towards the middle lanes, then walk.
template <class Owner>
class JumpStatus : public Owner::Status {
 public:
  using S = typename Owner::StatesEnum;
  JumpStatus(Owner& o, S s) : Owner::Status(o, s) {}
  void Enter(std::any) override {
    this->owner.PlayLoop(this->owner.m_Idle);
    velocity = {0, 60, this->owner.position().z < 0 ? 10.0f : -10.0f};
    isGrounded = false;
  }
  void Update() override {
    if (isGrounded) {
      this->owner.ChangeStatus(S::Walk, {});
      return;
    }
    this->owner.CorrectPosition();
    isGrounded = this->owner.BallisticStep(velocity);
  }
  bool isGrounded = false;
  engine::Vector3 velocity{};
};

// Lifting a pick-up (its completion leads on, in the type's completion handler).
template <class Owner>
class PickUpStatus : public Owner::Status {
 public:
  using S = typename Owner::StatesEnum;
  PickUpStatus(Owner& o, S s) : Owner::Status(o, s) {}
  void Enter(std::any) override {
    this->owner.SetAnimationTimeScale(2);
    this->owner.PlayOnce(this->owner.m_PickUp);
  }
};

// Held by a scripted stage event: idles, walks to a goal at a fixed step while time is frozen,
// or dies on cue.
template <class Owner>
class CustomEventStatus : public Owner::Status {
 public:
  using S = typename Owner::StatesEnum;
  CustomEventStatus(Owner& o, S s) : Owner::Status(o, s) {}
  // The event's animations are set directly, past any memo of the type's own states.
  void Enter(std::any) override {
    isMove = false;
    this->owner.UnitBase::PlayLoop(this->owner.m_Idle);
  }
  void Move(float endX, float endY) {
    (void)endY;
    Owner& u = this->owner;
    isMove = true;
    endPosX = endX;
    const bool right = endX > u.position().x;
    u.SetScaleX(right ? 1.0f : -1.0f);
    velocity = {right ? 1.0f : -1.0f, 0, 0};
    u.UnitBase::PlayLoop(u.m_Walk);
  }
  void Update() override {
    if (!isMove) return;
    Owner& u = this->owner;
    const float x = u.position().x;
    if ((velocity.x > 0 && x >= endPosX) || (velocity.x < 0 && x <= endPosX)) {
      isMove = false;
      auto done = std::move(u.CE_MoveEndCallback);
      u.CE_MoveEndCallback = nullptr;
      u.UnitBase::PlayLoop(u.m_Idle);
      if (done) done();
      return;
    }
    this->MoveVector = velocity * u.MaxSpeed();
    if (!u.ControllerGrounded()) this->MoveVector = {this->MoveVector.x, u.Gravity(), 0};
    u.MoveBy(this->MoveVector * deltaTime);
  }
  void Dead() {
    Owner& u = this->owner;
    u.Actor::Dead();
    u.gameObject()->SetActive(false);
    auto done = std::move(u.CE_DeadCallback);
    u.CE_DeadCallback = nullptr;
    if (done) done();
  }
  engine::Vector3 velocity{};
  float endPosX = 0;
  bool isMove = false;
  float deltaTime = 0.017f;
};

// The idle entry of the types that snap to the ground: the idle animation looped, facing by camp;
// an enemy is put back on the ground by its next step (a soldier only on its first idle).
template <class Owner>
void EnterIdle(Owner& u, bool& isGrounded) {
  u.PlayLoop(u.m_Idle);
  u.FaceByCamp();
  if (u.side == Side::Evil) isGrounded = false;
}

// The idle ground snap: a unit not yet on the ground is put there in one move.
template <class Owner>
void SnapToGround(Owner& u, bool& isGrounded) {
  if (isGrounded) return;
  u.MoveBy({0, -200, 0});
  isGrounded = u.ControllerGrounded();
}

// The walk entry every type shares: walk animation, facing by camp, agility-scaled speed; an
// enemy strolls at half speed, a soldier never outruns the scrolling camera.
template <class Owner, class Walk>
void EnterWalk(Owner& u, Walk& walk) {
  u.PlayLoop(u.m_Walk);
  u.FaceByCamp();
  walk.AniTimeScale = u.GetActionTimeScale(1);
  walk.speed = u.Speed();
  switch (u.side) {
    case Side::Evil:
      walk.speed *= 0.5f;
      u.SetAnimationTimeScale(walk.AniTimeScale * 0.5f);
      break;
    case Side::Justice: {
      CameraController* cam = u.stageManager ? u.stageManager->GetCameraController() : nullptr;
      const float cameraSpeed = cam ? cam->Speed() : 0;
      if (walk.speed > cameraSpeed) {
        walk.speed = cameraSpeed;
        if (cameraSpeed == 0) u.PlayLoop(u.m_Idle);
      }
      u.SetAnimationTimeScale(walk.AniTimeScale);
      break;
    }
    default:
      u.SetAnimationTimeScale(1);
      break;
  }
}

// One frame of a run at `target`: forward on the unit's lane, steered in depth to reach the
// target's lane about when it reaches the target (never faster in depth than the run); then a
// target no longer reachable is dropped for `walk`, one within reach is struck in `attack`.
template <class Owner, class Run, class S>
void RunAt(Owner& u, Run& run, AttackableObject* target, float speed, S walk, S attack) {
  u.SteerLane(run.MoveVector);
  if (speed > 0) {
    const engine::Vector3 me = u.position(), to = target->position();
    float t = (to.x - me.x) / speed;
    if (t <= 0) t = 0.1f;
    float w = std::min(std::fabs(to.z - me.z) / t, speed);
    if (me.z > to.z) w = -w;
    run.MoveVector.z = w / speed;
  }
  u.MoveBy(run.MoveVector * speed * engine::Time::deltaTime());
  const float q = u.GetTargetDistanceSqr(target);
  const float reach = u.MaxAtkDistance(target);
  if (q == -1) {
    u.SetTarget(0, nullptr);
    u.ChangeStatus(walk);
  } else if (q <= reach * reach) {
    u.ChangeStatus(attack);
  }
}

}  // namespace UnitStates
