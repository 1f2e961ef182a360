/*
 * Runs an archer as a state machine: Start makes one object per state, the states look for targets
 * each step, and animation callbacks carry a shot from one state to the next. Idle and Walk find a
 * target and enter Aim, which works out angle and speed; the end of the aim animation hands that
 * result to Shoot, where the launch event looses the arrows. The cooldown then starts and the
 * archer walks again. m_ParentTransform and m_IsMove tie it to a carrier until that dies or the
 * archer leaves it, and m_IsAction keeps it dormant until Activation.
 */
#include "game/units/types/archer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/round.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/stage/object_pool.h"
#include "game/units/base/actor_blood.h"
#include "game/units/projectiles/lob_solver.h"

using ArcherStatus::ArcherStates;

namespace {
// Turns degrees into radians: 45 degrees becomes about 0.785.
constexpr float kRad = 3.14159265f / 180;
}

void Archer::VisitFields(engine::FieldVisitor& v) {
  UnitBase::VisitFields(v);
  v.Field("m_Aim", m_Aim);
  v.Field("m_Shoot", m_Shoot);
  v.Field("m_LaunchOverEvent", m_LaunchOverEvent);
  v.Field("m_ShootTarget", m_ShootTarget);
  v.Field("m_IsMove", m_IsMove);
  v.Field("m_IsAction", m_IsAction);
  v.Field("m_Accuracy", m_Accuracy);
  v.Field("m_ShootStartTrsf", m_ShootStartTrsf);
  v.Field("m_ParentTransform", m_ParentTransform);
  v.Field("m_LimitX", m_LimitX);
  v.Field("m_LimitY", m_LimitY);
  v.Field("m_AtkHitClip", m_AtkHitClip);
}

std::vector<Actor*> Archer::InitStageData(BattleWorld* _stageManager) {
  // An archer carried by a tower or a balloon stands on it and does not walk until it falls.
  if (engine::Transform* parent = gameObject()->transform().parent(); parent && !m_ParentTransform.Get()) {
    // The climb starts at the parent, so the archer's own Actor is not taken for a carrier, and it
    // stops at the nearest one. With no Actor above, the archer stays free to walk.
    for (engine::Transform* p = parent; p; p = p->parent())
      if (p->gameObject()->GetComponent<Actor>()) {
        m_ParentTransform = p->gameObject();
        m_IsMove = false;
        break;
      }
  }
  return Actor::InitStageData(_stageManager);
}

void Archer::Start() {
  m_AtkCD = 1.2f;
  // A dormant archer is not initialised here; Activation does it on waking.
  if (m_IsAction) InitializeActor(m_Side);
  StartFrame();
  namespace AS = ArcherStatus;
  Make<AS::IdleStatus>(States::Idle);
  Make<AS::WalkStatus>(States::Walk);
  Make<UnitStates::StandStatus<Archer>>(States::Stand);
  Make<AS::AimStatus>(States::Aim);
  // Kept apart because the animation callbacks call Shoot on it directly.
  shootStatus = Make<AS::ShootStatus>(States::Shoot);
  Make<UnitStates::GotHitStatus<Archer>>(States::GotHit);
  Make<UnitStates::DeadStatus<Archer>>(States::Dead);
  Make<UnitStates::GoBackStatus<Archer>>(States::GoBack);
  Make<UnitStates::PickUpStatus<Archer>>(States::PickUp);
  Make<AS::MoveDownStatus>(States::MoveDown);
  Make<UnitStates::CreateStatus<Archer>>(States::Create);
  Make<UnitStates::JumpStatus<Archer>>(States::Jump);
  Make<UnitStates::CustomEventStatus<Archer>>(States::CustomEvent);
  launchEventData = FindEvent(m_LaunchOverEvent);
  // An archer that cannot walk skips Create. Walk suits it: its Enter shows the idle animation and
  // its Update still looks for targets.
  ChangeStatus(m_IsMove ? States::Create : States::Walk);
}

void Archer::Update() {
  // While dormant nothing steps, not even the check for a fallen carrier.
  if (!m_IsAction) return;
  // The carrier fell: off the structure and onto the ground.
  if (Actor* carrier = m_ParentTransform.Get() ? m_ParentTransform->GetComponent<Actor>() : nullptr; carrier && carrier->dead)
    ParentDead();
  FighterType::Update();
}

void Archer::ChangeStatus(States state, std::any param) {
  if (dead || IsEventStates) return;
  // Only the archer itself goes to MoveDown; a request for it re-enters the current state.
  if (state == States::MoveDown) state = static_cast<States>(-1);
  // Aim and Shoot set their own animation speed on entry; without this reset it would carry over
  // into the next state.
  SetAnimationTimeScale(1);
  ClearTrack(1);
  // Turns an enemy to the left again after it has backed away facing right. GotHit and Dead keep
  // the facing of the moment.
  if (side == Side::Evil && state != States::GotHit && state != States::Dead) SetScaleX(-1);
  if (mIsGameOver && RedirectsOnGameOver(state)) state = States::Idle;
  SwitchTo(state, std::move(param));
}

void Archer::SetAnimation(const std::string& name, bool loop) {
  // Compares the name alone, so a name already set keeps the loop mode it was started with.
  if (name == animationName) return;
  animationName = name;
  if (loop) UnitBase::PlayLoop(name);
  else UnitBase::PlayOnce(name);
}

void Archer::GotHitOver() {
  if (LiveTarget()) ChangeStatus(States::Aim);
  else if (side == Side::Justice) ChangeStatus(States::Walk);
  else if (side == Side::Evil) ChangeStatus(States::Idle);
}

bool Archer::GoBackReengage() {
  // The cooldown is tested first, so no search is made while the bow is not ready.
  if (!IsAttackTime() || !Search(false, 0.25f)) return false;
  ChangeStatus(States::Aim);
  return true;
}

engine::Vector3 Archer::ShootStart() const {
  if (engine::GameObject* p = m_ShootStartTrsf.Get()) return p->transform().position();
  // Without a release point the arrow starts at 60% of the body height: 6 above the feet for a
  // Height of 10.
  return position() + engine::Vector3{0, Height * 0.6f, 0};
}

ArcherStatus::ShootInfo Archer::GetShootInfo(engine::Vector3 targetPosition) {
  const engine::Vector3 p = ShootStart();
  // Better than perfect aims no tighter than perfect.
  const float c = std::max(0.0f, (150 - m_Accuracy) / 150);
  LobRules rules;
  rules.rMin = 0.2f - 0.1f * c;
  rules.rMax = 0.3f + 0.2f * c;
  rules.range = m_AtkRadius;
  rules.vmax = m_ForceValue * 6;
  rules.minSpeedRate = 0.2f;
  AttackableObject* t = LiveTarget();
  const bool airborne = t && !t->IsGrounded();
  // The spread leans downwards against a grounded target and upwards against an airborne one. With
  // c at 0.33 that is about -3.3 to 1.7 or -1.7 to 3.3. No live target counts as grounded.
  rules.spreadMin = airborne ? -5 * c : -10 * c;
  rules.spreadMax = airborne ? 10 * c : 5 * c;
  // The solver gets the target relative to the release point, not in world coordinates.
  const LobShot shot = SolveLob({targetPosition.x - p.x, targetPosition.y - p.y}, GetSkeletonScaleX(), rules);
  ArcherStatus::ShootInfo info;
  info.shootRadians = shot.degrees * kRad;
  info.speed = shot.speed;
  info.ShootPosition = p;
  info.ShootRotation = {0, 0, shot.degrees};
  return info;
}

void Archer::SetShootTargetPos(engine::Vector2 local) {
  if (!skeletonAnimation || !skeletonAnimation->valid()) return;
  // The position is in the bone's own local space; a skeleton without this bone is left as it is.
  if (engine::Bone* bone = skeletonAnimation->FindBone(m_ShootTarget)) bone->x = local.x, bone->y = local.y;
}

bool Archer::IsGroundedOnParent() {
  engine::GameObject* parent = m_ParentTransform.Get();
  if (!parent) return ControllerGrounded();
  const engine::Vector3 pp = parent->transform().position(), me = position();
  // m_LimitX is a full width: at 20 the archer has left its carrier once it is more than 10 to
  // either side. It then loses the parent, may walk, and is tested against the real ground.
  if (std::fabs(pp.x - me.x) > m_LimitX / 2) {
    gameObject()->transform().SetParent(nullptr, true);
    m_ParentTransform = nullptr;
    m_IsMove = true;
    return ControllerGrounded();
  }
  // The standing height is m_LimitY below the carrier's position: with the carrier at 30 and a
  // limit of 4, an archer at 25 is lifted to 26 and counts as grounded. Above that height it is
  // still in the air.
  if (me.y < pp.y - m_LimitY) {
    gameObject()->transform().setPosition({me.x, pp.y - m_LimitY, me.z});
    return true;
  }
  return false;
}

void Archer::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  if (dead || IsEventStates || !m_IsAction) return;
  Actor::ApplyDamage(damage, source, _force);
  // If the damage has set dead, ChangeStatus refuses GotHit, so a killed archer is not pulled out
  // of its death.
  if (auto hit = GetApplyHitData(_force)) ChangeStatus(States::GotHit, *hit);
}

void Archer::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 point, AttackableObject* source) {
  if (dead || IsEventStates) return;
  // A dormant archer loses no hit points to a blast, though the hit data below may still send it
  // to GotHit.
  if (m_IsAction) Actor::ExplodeDamage(damage, _force, point, source);
  if (auto hit = GetExplodeHitData(_force, point)) ChangeStatus(States::GotHit, *hit);
}

// Tells whether a target may be shot at: it must lie ahead in the camp's direction, and an enemy
// archer must itself have come within the right screen edge. The target's left edge must be on
// screen too: with the camera at 100 and a half width of 50, a target at 153 of Radius 4 passes
// (49), one at 155 does not (51).
bool Archer::PositionIsTrue(AttackableObject* target, Side _side) {
  if (!target) return false;
  const engine::Vector3 t = target->position(), me = position();
  const float half = static_cast<float>(Cfg::HalfScreenUnitsWidth());
  const float camX = GetCameraPosition().x;
  if (_side == Side::Justice && t.x < me.x) return false;
  if (_side == Side::Evil && (t.x > me.x || me.x - camX > half)) return false;
  return t.x - target->Radius - camX <= half;
}

void Archer::Activation(bool isJump) {
  // Makes a second call harmless: the archer joins its camp and is initialised once.
  if (m_IsAction) return;
  m_IsAction = true;
  gameObject()->transform().SetParent(nullptr, true);
  if (m_Side == Side::Justice) {
    if (ActorGroup* squad = stageManager ? stageManager->GetActorGroupManager().Group1() : nullptr) squad->CreateActor(this);
    if (ActorBlood* blood = m_ActorBlood.Get()) blood->Init(this);
  } else if (m_Side == Side::Evil && stageManager) {
    auto& enemies = stageManager->Enemies;
    // An archer carried in view may already be listed; a second entry would make every walk over
    // Enemies meet it twice.
    if (std::none_of(enemies.begin(), enemies.end(), [&](const auto& r) { return r.Peek() == this; })) enemies.emplace_back(this);
    // The depth that Walk later drifts towards, drawn at random so that enemies do not share one
    // line.
    mPointZ = engine::Random::Range(stageManager->BackLimitation(), stageManager->FrontLimitation());
  }
  InitializeActor(m_Side);
  if (isJump) ChangeStatus(States::Jump);
}

void Archer::ParentDead() {
  if (m_ParentTransform.Get()) {
    gameObject()->transform().SetParent(nullptr, true);
    m_ParentTransform = nullptr;
    m_IsMove = true;
    // Lets the current state fall again, since its grounded flag was latched on the carrier. The
    // shared unit states are not of this type and are skipped.
    if (auto* s = dynamic_cast<ArcherStatus::ArcherStatus*>(CurrStatus())) s->grounded = false;
  }
  if (!dead) return;
  // A body on the tower falls with it; ChangeStatus refuses the dead, so switch directly.
  auto* down = StatusOf<ArcherStatus::MoveDownStatus>(States::MoveDown);
  // The flag may be left from an earlier fall and would stop the body in mid-air. Setting
  // currStatus runs no Enter, so the death animation is left alone.
  down->isGrounded = false;
  currStatus = down;
}

// Three ids lead to each field, and a value replaces the old one. Accuracy is read at the next
// aim, not by a shot already aimed.
void Archer::SetAttribute(int cfgId, double value) {
  switch (cfgId) {
    case 1026: case 101026: case 201026: m_Accuracy = static_cast<float>(value); return;
    case 1027: case 101027: case 201027: DoubleTriggerRate = static_cast<float>(value); return;
    case 1028: case 101028: case 201028: CritTriggerRate = static_cast<float>(value); return;
    default: Actor::SetAttribute(cfgId, value);
  }
}

void Archer::HandleAnimationStateEvent(const engine::AnimationEvent& e) {
  // Events are matched by pointer. The null test matters: without a launch event in the skeleton,
  // an event lacking data would otherwise match.
  if (e.data && e.data == launchEventData) shootStatus->Shoot();
}

void Archer::HandleAnimationComplete(const std::string& name) {
  if (name == m_PickUp) ChangeStatus(States::Walk);
  else if (name == m_Stand) GotHitOver();
  else if (name == m_Aim) {
    // The shot solved when the aim began is passed on, so the arrow flies the way the bow was
    // drawn even if the target has moved since.
    auto* aim = StatusOf<ArcherStatus::AimStatus>(States::Aim);
    ChangeStatus(States::Shoot, aim->mShootInfo);
  } else if (name == m_Shoot) {
    // A bow without a launch event looses its arrows as the draw ends.
    if (!launchEventData && GetStates() == States::Shoot) shootStatus->Shoot();
    // The cooldown runs from the end of the shoot animation, not from the release. The target is
    // dropped after the late release above, because Shoot reads it for the direction of the force.
    AtkTimeOut(engine::Time::time());
    SetTarget(0, nullptr);
    ChangeStatus(States::Walk);
  }
}

// ---- States -----------------------------------------------------------------------------

namespace ArcherStatus {

void ArcherStatus::Update() {
  owner.CheckAirdrops();
  // Once grounded is set the ground is not tested again until Idle is entered or the carrier dies.
  if (grounded || !owner.m_IsMove) return;
  owner.MoveBy(engine::Vector3{0, gravity, 0} * engine::Time::deltaTime());
  grounded = owner.ControllerGrounded();
}

void IdleStatus::Enter(std::any) {
  owner.PlayLoop(owner.m_Idle);
  owner.FaceByCamp();
  // Forces a new ground test, so an archer that enters Idle in the air comes down.
  grounded = false;
  timeOut = engine::Time::realtimeSinceStartup();
}

void IdleStatus::Update() {
  if (owner.IsGameOver()) return;
  owner.CheckAirdrops();
  if (owner.side == Side::Justice && (owner.CheckBonus() || owner.IsFallBehind(true))) return;
  if (owner.IsAttackTime() && owner.Search(false, 0.25f)) {
    owner.ChangeStatus(ArcherStates::Aim);
    return;
  }
  if (owner.side == Side::Justice && owner.Search(true)) {
    owner.ChangeStatus(ArcherStates::Walk);
    return;
  }
  const double now = engine::Time::realtimeSinceStartup();
  // An enemy stands for at least one second before it walks on: entered at 10.0, it still waits at
  // 10.9 and leaves from 11.0. The player's archer goes earlier, as soon as the wider search above
  // finds something.
  if (now - timeOut < 1) {
    ArcherStatus::Update();
    return;
  }
  timeOut = now;
  if (owner.side == Side::Evil && owner.m_IsMove) owner.ChangeStatus(ArcherStates::Walk);
  else ArcherStatus::Update();
}

void WalkStatus::Enter(std::any) {
  UnitStates::EnterWalk(owner, *this);
  // Comes after EnterWalk to replace the walk animation, for an archer fixed in place would
  // otherwise walk on the spot.
  if (!owner.m_IsMove) owner.PlayLoop(owner.m_Idle);
}

void WalkStatus::Update() {
  if (owner.IsGameOver()) return;
  if (owner.side == Side::Justice && owner.IsFallBehind(false)) return;
  owner.CheckAirdrops();
  if (owner.IsAttackTime() && owner.Search(false, 0.25f)) {
    owner.ChangeStatus(ArcherStates::Aim);
    return;
  }
  // A fixed archer gets this far, so it can still aim, but none of the movement below applies to
  // it.
  if (!owner.m_IsMove) {
    owner.IsCrossBorder();
    return;
  }
  if (owner.side == Side::Justice && owner.CheckBonus()) return;
  bool tooClose = false, anyTarget = false;
  if (AttackableObject* t = owner.Search(false)) {
    anyTarget = true;
    const float d = engine::Vector3::Distance(t->position(), owner.position());
    // Too close means within half the attack radius: under 30 for a radius of 60. The player's
    // archer then holds its ground in Idle, while an enemy backs away.
    if (d < owner.m_AtkRadius / 2) {
      if (owner.side == Side::Justice) {
        owner.ChangeStatus(ArcherStates::Idle);
        return;
      }
      tooClose = true;
    }
  } else if (owner.side == Side::Justice) {
    if (owner.Search(true)) {
      anyTarget = true;
      speed = owner.Speed();
      owner.PlayLoop(owner.m_Walk);
    } else if (owner.IsFallBehind(true)) {
      return;
    }
  }
  owner.CorrectPosition();
  const float z = owner.position().z;
  // The z part steers towards the archer's own depth mPointZ and is 0 once it is reached exactly.
  MoveVector = {1, 0, z > owner.mPointZ ? -1.0f : z < owner.mPointZ ? 1.0f : 0.0f};
  if (!owner.ControllerGrounded()) MoveVector.y = gravity;
  if (owner.side == Side::Evil) {
    if (tooClose) {
      owner.SetScaleX(1);  // backs away from a target that came too close
    } else if (owner.GetSkeletonScaleX() > 0) {
      // Still facing right, but nothing is too close any more: the change to Idle turns the archer
      // left again before it advances.
      owner.ChangeStatus(ArcherStates::Idle);
      return;
    } else {
      owner.SetScaleX(-1);
      MoveVector.x = -1;
    }
  }
  // Just x is multiplied by the walking speed; gravity is already in units per second, and the
  // depth changes by 1 unit per second.
  owner.MoveBy(engine::Vector3{MoveVector.x * speed, MoveVector.y, MoveVector.z} * engine::Time::deltaTime());
  // An archer that has found a target is not checked against the border.
  if (!anyTarget) owner.IsCrossBorder();
}

void AimStatus::Enter(std::any) {
  AttackableObject* t = owner.Search(false);
  if (!t) {
    owner.ChangeStatus(ArcherStates::Walk);
    return;
  }
  const float reach = owner.m_AtkRadius + owner.Radius + t->Radius;
  const float q = owner.GetTargetDistanceSqr(t);
  // -1 means there is no distance to measure. It has to be tested before the range, because -1
  // would pass as less than any squared reach.
  if (q == -1) {
    owner.SetTarget(0, nullptr);
    owner.ChangeStatus(ArcherStates::Walk);
  } else if (q <= reach * reach) {
    AimBegin();
  } else {
    owner.ChangeStatus(ArcherStates::Walk);
  }
}

void AimStatus::AimBegin() {
  owner.FaceByCamp();
  AttackableObject* t = owner.LiveTarget();
  if (!t) {
    owner.ChangeStatus(ArcherStates::Walk);
    return;
  }
  const engine::Vector3 tp = t->position();
  // Aims at half the target's height, not at its feet.
  mShootInfo = owner.GetShootInfo({tp.x, tp.y + t->Height / 2, tp.z});
  // Pulls the bow's bone 20 units out along the shot: at 30 degrees it goes to about (17.3, 10).
  owner.SetShootTargetPos({std::cos(mShootInfo.shootRadians) * 20, std::sin(mShootInfo.shootRadians) * 20});
  owner.PlayOnce(owner.m_Aim);
  owner.SetAnimationTimeScale(owner.GetActionTimeScale(1));
}

void ShootStatus::Enter(std::any param) {
  // Without a ShootInfo in the parameter the cast gives null and the last shot's values stay.
  if (const ShootInfo* info = std::any_cast<ShootInfo>(&param)) mShootInfo = *info;
  shot = false;
  owner.PlayOnce(owner.m_Shoot);
  owner.SetAnimationTimeScale(owner.GetActionTimeScale(1));
}

void ShootStatus::Shoot() {
  // One release per entry: the event may fire again within the same animation, but Enter alone
  // re-arms it.
  if (shot) return;
  shot = true;
  // The hand has moved since the aim, so the release point is read afresh; angle and speed stay as
  // solved.
  mShootInfo.ShootPosition = owner.ShootStart();
  float force = owner.ForceValue();
  // The sign of the force tells the side it pushes to: negative for a target on the left.
  if (AttackableObject* t = owner.LiveTarget(); t && t->position().x < owner.position().x) force = -force;
  const bool crit = owner.IsTriggering(owner.CritTriggerRate);
  const float factor = crit ? Cfg::RandomAttackMaxRate : engine::Random::Range(Cfg::RandomAttackMinRate, Cfg::RandomAttackMaxRate);
  // Rolled once before any arrow leaves, so both arrows of a double carry the same damage. Halves
  // go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
  const int damage = engine::RoundHalfToEvenToInt(static_cast<double>(owner.AtkValue()) * owner.ForceValue() * factor);
  const float a = mShootInfo.ShootRotation.z;
  ObjectPool* pool = owner.stageManager ? owner.stageManager->GetObjectPool() : nullptr;
  auto loose = [&](float degrees) {
    const float th = degrees * kRad;
    // The facing mirrors x alone: 60 degrees at speed 20 gives about (10, 17.3) facing right and
    // (-10, 17.3) facing left.
    const engine::Vector3 v = engine::Vector3{std::cos(th) * owner.GetSkeletonScaleX(), std::sin(th), 0} * mShootInfo.speed;
    if (pool) pool->CreateArrow(damage, force, mShootInfo.ShootPosition, mShootInfo.ShootRotation, v, owner.stageManager, &owner);
    owner.PlayClip(owner.m_AtkHitClip);
  };
  if (owner.IsTriggering(owner.DoubleTriggerRate)) {
    // A double opens 3 degrees to each side: 30 becomes 27 and 33.
    loose(a - 3);
    loose(a + 3);
  } else {
    loose(a);
  }
}

void MoveDownStatus::Update() {
  owner.CheckAirdrops();
  // Once landed, the body stays where it is.
  if (isGrounded) return;
  owner.MoveBy(engine::Vector3{0, -50, 0} * engine::Time::deltaTime());
  isGrounded = owner.ControllerGrounded();
}

}  // namespace ArcherStatus
