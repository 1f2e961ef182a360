/*
 * Drives a knight in a cycle of charges. Walk finds an opponent and enters Ready, whose animation
 * leads to Charge; there the knight speeds up, strikes what its path crosses and brakes, and the
 * end of the hit animation leads to Breath. Breath raises armour that is weaker the more units
 * were struck, then ChargeOver carries the knight back and Walk begins again. AttackedObjects
 * links these steps: the charge fills it and the armour counts it. Incoming damage passes through
 * that armour, and death may interrupt the cycle.
 */
#include "game/units/types/knight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/stage/camera_controller.h"
#include "game/stage/object_pool.h"

using KnightStatus::KnightChargeStates;
using KnightStatus::KnightStates;

void Knight::VisitFields(engine::FieldVisitor& v) {
  UnitBase::VisitFields(v);
  v.Field("m_Ready", m_Ready);
  v.Field("m_Hit", m_Hit);
  v.Field("m_Charge", m_Charge);
  v.Field("m_SmokeParticle", m_SmokeParticle);
  v.Field("m_AtkHitClip", m_AtkHitClip);
  v.Field("m_ChargeClip", m_ChargeClip);
}

void Knight::Start() {
  m_AtkCD = 0;
  // The 12 seconds count from the start of a charge, so the charge and the retreat use up part of
  // them.
  m_SkillCD = 12;
  InitializeActor(m_Side);
  StartFrame();
  // The smoke object stays active and just its particles are stopped, so that a charge can start
  // them with Play alone.
  if (engine::GameObject* smoke = m_SmokeParticle.Get()) smoke->SetActive(true);
  StopSmokeParticle();
  namespace KS = KnightStatus;
  Make<KS::IdleStatus>(States::Idle);
  Make<KS::ReadyStatus>(States::Ready);
  // ChargeStatus reads side and speeds once, in its constructor, so they must be settled before
  // this line; a later change does not reach it.
  chargeStatus = Make<KS::ChargeStatus>(States::Charge);
  Make<KS::ChargeOverStatus>(States::ChargeOver);
  Make<KS::DeadStatus>(States::Dead);
  Make<KS::GoBackStatus>(States::GoBack);
  Make<KS::WalkStatus>(States::Walk);
  Make<KS::GotHitStatus>(States::GotHit);
  Make<KS::BreathStatus>(States::Breath);
  Make<UnitStates::CreateStatus<Knight>>(States::Create);
  Make<UnitStates::CustomEventStatus<Knight>>(States::CustomEvent);
  FaceByCamp();
  ChangeStatus(States::Create);
}

void Knight::PlaySmokeParticle() {
  if (engine::GameObject* smoke = m_SmokeParticle.Get())
    if (auto* ps = smoke->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Play();
}

void Knight::StopSmokeParticle() {
  if (engine::GameObject* smoke = m_SmokeParticle.Get())
    if (auto* ps = smoke->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Stop();
}

// Returns a copy of the other camp's list without expired references. Dead units may still be in
// it, so callers test for them.
std::vector<AttackableObject*> Knight::Opponents() const {
  std::vector<AttackableObject*> out;
  if (!stageManager) return out;
  const auto& list = side == Side::Justice ? stageManager->Enemies : stageManager->GetActorGroupManager().GetActorList();
  for (const auto& r : list)
    if (AttackableObject* o = r.Get()) out.push_back(o);
  return out;
}

AttackableObject* Knight::FindTarget(float rangeSqr) {
  AttackableObject* best = nullptr;
  float bestSqr = rangeSqr;
  for (AttackableObject* o : Opponents()) {
    if (o->dead || !PositionIsTrue(o, m_Side)) continue;
    const float d = (o->position() - position()).SqrMagnitude();
    // The range itself still counts, but a later candidate must be strictly nearer, so of two at
    // equal distance the first in the list wins.
    if (d > bestSqr || (best && d >= bestSqr)) continue;
    best = o;
    bestSqr = d;
  }
  return best;
}

AttackableObject* Knight::EnemyFindThreat() {
  if (side == Side::Justice) return nullptr;
  // The range is squared, so a third of it is about 58% of the distance: an engage range of 30
  // gives 300, or some 17.3 units.
  return FindTarget(m_EngageRange * m_EngageRange / 3);
}

void Knight::Engage() {
  // During the cooldown neither the search nor the border check is made.
  if (!IsSkillTime()) return;
  AttackableObject* t = FindTarget();
  if (!t || t->dead) IsCrossBorder();
  else ChangeStatus(States::Ready);
}

void Knight::GetArmorValue() {
  mArmorBeginTime = engine::Time::time();
  // Each unit struck in the last charge costs mArmorDiffValue: armour 50 with 3 struck at 10 each
  // leaves 20, and it does not fall below 0. The list must therefore be read before the next
  // charge clears it.
  mCurrArmorValue = std::max(0.0f, mArmorValue - static_cast<float>(AttackedObjects.size()) * static_cast<float>(mArmorDiffValue));
}

uint32_t Knight::DiffDamage(uint32_t damage) const {
  if (engine::Time::time() - mArmorBeginTime >= mArmorTime) return damage;
  // Armour that covers the whole hit still lets 1 through. With armour 20, a hit of 20 does 1 and
  // a hit of 50 does 30; fractions of the armour are dropped in the subtraction.
  if (mCurrArmorValue >= static_cast<float>(damage)) return 1;
  return damage - static_cast<uint32_t>(mCurrArmorValue);
}

void Knight::CorrectPosition(engine::Vector3& move) {
  Actor::CorrectPosition();
  // Callers multiply the whole vector by their speed, so the fall scales with it too.
  if (!ControllerGrounded()) move.y = m_Gravity;
}

void Knight::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  // A dead knight takes nothing more (its loot must not drop twice).
  if (IsEventStates || dead) return;
  Actor::ApplyDamage(DiffDamage(damage), source, _force);
  HitData = {_force, 0};
  // A survivor is not sent to another state here, so blows do not break a charge.
  if (currentHp > 0) return;
  Dead();
  // A knight killed in its own charge by another knight dies at its next charge step.
  if (dynamic_cast<Knight*>(source) && GetStates() == States::Charge) return;
  ChangeStatus(States::Dead);
}

void Knight::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 point, AttackableObject* source) {
  if (IsEventStates || dead) return;
  Actor::ExplodeDamage(DiffDamage(damage), _force, point, source);
  const engine::Vector3 me = position();
  // The angle points from the blast to the knight, in radians: a blast at (0, 0) and a knight at
  // (10, 10) give about 0.785.
  HitData = {_force, std::atan2(me.y - point.y, me.x - point.x)};
  if (currentHp > 0) return;
  Dead();
  ChangeStatus(States::Dead);
}

void Knight::ActorGoBack(bool) {
  // Entering again would draw a new goal and reset the speed in the middle of the way.
  if (GetStates() == States::GoBack) return;
  if (side == Side::Justice) ChangeStatus(States::GoBack);
  else if (side == Side::Evil) ChangeStatus(States::Idle);
}

void Knight::SetAttribute(int cfgId, double value) {
  switch (cfgId) {
    case 1037: case 101037: case 201037: mArmorValue = static_cast<float>(value); return;
    case 1038: case 101038: case 201038: mAdditionalForceRate = static_cast<float>(value); return;
    default: Actor::SetAttribute(cfgId, value);
  }
}

// The hit animation leads on only after the charge has stopped for good, which the Stop step marks
// by clearing IsMoving.
void Knight::HandleAnimationComplete(const std::string& name) {
  if (name == m_Ready) ChangeStatus(States::Charge);
  else if (name == m_Hit && !chargeStatus->IsMoving) ChangeStatus(States::Breath);
}

namespace KnightStatus {

namespace {
float Dir(const Knight& k) { return k.side == Side::Justice ? 1.0f : -1.0f; }
}  // namespace

void IdleStatus::Enter(std::any) {
  owner.FaceByCamp();
  owner.PlayLoop(owner.m_Idle);
}

void IdleStatus::Update() {
  if (owner.IsGameOver()) return;
  Base::Update();
  if (owner.side != Side::Justice) owner.ChangeStatus(KnightStates::Walk);
  else if (!owner.IsFallBehind(true)) owner.ChangeStatus(KnightStates::Walk);
}

void WalkStatus::Enter(std::any) {
  MoveVector = {Dir(owner), 0, 0};
  UnitStates::EnterWalk(owner, *this);
}

void WalkStatus::Update() {
  Base::Update();
  if (owner.side != Side::Justice) {
    const bool ready = owner.IsSkillTime();
    // With the charge ready an enemy looks for a victim; during the cooldown it looks for a threat
    // at closer range and retreats from it through ChargeOver.
    AttackableObject* c = ready ? owner.FindTarget() : owner.EnemyFindThreat();
    if (c && !c->dead) {
      owner.ChangeStatus(ready ? KnightStates::Ready : KnightStates::ChargeOver);
      return;
    }
    owner.CorrectPosition(MoveVector);
  } else {
    // A knight still cooling down waits when IsFallBehind reports true; one that is ready goes on
    // to look for a target.
    if ((owner.IsFallBehind(true) && !owner.IsSkillTime()) || owner.IsGameOver()) return;
    owner.CorrectPosition(MoveVector);
    owner.Engage();
  }
  owner.MoveBy(MoveVector * speed * engine::Time::deltaTime());
}

void ReadyStatus::Enter(std::any) {
  owner.FaceByCamp();
  owner.PlayOnce(owner.m_Ready);
}

ChargeStatus::ChargeStatus(Knight& k, KnightStates s) : Base(k, s) {
  maxSpeed = 1.5f * k.MaxSpeed();
  // The whole gain is spread over one second: speed 10 and a top speed of 30 give 20 per second.
  addSpeedPerSec = maxSpeed - k.Speed();
  // Half the difference per second, so braking from top speed to minSpeed takes two seconds, the
  // length of the brake window in Update.
  subSpeedRate = (maxSpeed - minSpeed) * 0.5f;
  MoveVector = {Dir(k), 0, 0};
}

void ChargeStatus::Enter(std::any) {
  owner.FaceByCamp();
  // Lets every unit be struck anew and starts the count for the armour at zero.
  owner.AttackedObjects.clear();
  enterTime = engine::Time::time();
  owner.SkillTimeOut(enterTime);
  IsMoving = true;
  currSpeed = owner.Speed();
  currState = KnightChargeStates::Acc;
  owner.PlayClip(owner.m_ChargeClip);
  owner.PlaySmokeParticle();
  owner.PlayLoop(owner.m_Charge);
}

void ChargeStatus::Update() {
  // Comes first so that a knight killed since the last step neither moves nor strikes again.
  if (owner.dead) {
    owner.StopSmokeParticle();
    owner.ChangeStatus(KnightStates::Dead);
    return;
  }
  owner.CheckAirdrops();
  const float dt = engine::Time::deltaTime();
  const double t = engine::Time::time() - enterTime;
  // The clock overrides the state: from second 4 to 6 Brake is set again at each step, even if the
  // speed has already reached its minimum.
  if (t >= 4 && t <= 6) currState = KnightChargeStates::Brake;
  else if (t >= 7) {
    // From here the step does nothing more, and the end of the hit animation leads on to Breath.
    currState = KnightChargeStates::Stop;
    return;
  }
  switch (currState) {
    case KnightChargeStates::Acc:
      currSpeed += addSpeedPerSec * dt;
      if (currSpeed >= maxSpeed) currSpeed = maxSpeed, currState = KnightChargeStates::Run;
      break;
    case KnightChargeStates::Brake:
      currSpeed -= subSpeedRate * dt;
      if (currSpeed <= minSpeed) currSpeed = minSpeed, currState = KnightChargeStates::Stop;
      break;
    case KnightChargeStates::Stop:
      // Stop is run again at each step; the test keeps the hit animation from being restarted.
      if (owner.CurrentAnimation() != owner.m_Hit) {
        owner.SetAnimationTimeScale(1);
        owner.StopSmokeParticle();
        owner.PlayOnce(owner.m_Hit);
      }
      IsMoving = false;
      break;
    default:
      break;
  }
  if (!IsMoving) return;
  owner.CorrectPosition(MoveVector);
  // The legs follow the speed: 24 of 30 plays at 0.8. At half speed or less the last scale stays,
  // so the animation does not slow to a crawl.
  if (maxSpeed > 0 && currSpeed / maxSpeed > 0.5f) owner.SetAnimationTimeScale(currSpeed / maxSpeed);
  const engine::Vector3 p0 = owner.position();
  owner.MoveBy(MoveVector * currSpeed * dt);
  // Tests the whole way covered in this step, so a fast knight cannot jump over a unit between two
  // positions.
  Sweep(p0, owner.position());
}

void ChargeStatus::Sweep(engine::Vector3 p0, engine::Vector3 p1) {
  // A struck unit may die and leave the list: the sweep walks a copy.
  for (AttackableObject* o : owner.Opponents()) {
    // Earlier strikes in the same sweep may have slowed the knight too much to hurt the rest.
    if (o->dead || currSpeed < minSpeed) continue;
    Actor* unit = o->AsActor();
    if (!unit || !unit->IsStrook(p0, p1, owner.Radius, owner.Height)) continue;
    auto& hit = owner.AttackedObjects;
    // A unit is struck once per charge, however many steps the knight overlaps it.
    if (std::any_of(hit.begin(), hit.end(), [&](const auto& r) { return r.Peek() == o; })) continue;
    hit.emplace_back(o);
    const float f = owner.weight * currSpeed * chargeForceRate * (1 + owner.mAdditionalForceRate);
    const double roll = static_cast<double>(owner.AtkValue()) * std::fabs(f) *
                        engine::Random::Range(Cfg::RandomAttackMinRate, Cfg::RandomAttackMaxRate);
    // The sign pushes the unit away from the knight, to the left if the knight stands on its
    // right. The damage uses the size of the force alone.
    o->ApplyDamage(engine::RoundHalfToEvenToUInt(roll), &owner, owner.position().x > o->position().x ? -f : f);
    if (ObjectPool* pool = owner.stageManager ? owner.stageManager->GetObjectPool() : nullptr)
      pool->CreateCollisionEffect(p1, owner.side == Side::Justice ? 0.0f : 180.0f);
    owner.PlayClip(owner.m_AtkHitClip);
    // Looked up again because the strike may have cost the knight its own life.
    if (owner.dead) {
      owner.StopSmokeParticle();
      owner.ChangeStatus(KnightStates::Dead);
    }
    const float w = o->Weight() * 0.5f;
    // Half the unit's weight is the speed needed to run through it: weight 8 needs 4.
    if (currSpeed < w) {
      // Too heavy to run through: the knight is thrown back.
      const float s = owner.position().x > o->position().x ? 1.0f : -1.0f;
      // The throw is weak both for a very slow knight and for one that almost got through: speed 3
      // against 4 gives min(3, 1) = 1, which at knight weight 10 makes a force of 0.3, directed
      // away from the unit.
      owner.HitData = {s * std::min(currSpeed, w - currSpeed) * owner.weight * 0.03f, 0};
      owner.StopSmokeParticle();
      owner.ChangeStatus(KnightStates::GotHit);
    } else {
      // Running through costs the same amount: 30 against a weight of 8 leaves 26. Falling below
      // minSpeed ends the charge early.
      currSpeed -= w;
      if (currSpeed < minSpeed) currState = KnightChargeStates::Stop;
    }
  }
}

// Flips the present facing, so a second call undoes the first; turn remembers whether there is one
// to undo.
void ChargeOverStatus::TurnBack() { owner.SetScaleX(-owner.GetSkeletonScaleX()); }

void ChargeOverStatus::Enter(std::any) {
  MoveVector = {-Dir(owner), 0, 0};
  currSpeed = owner.Speed();
  turn = false;
  if (owner.side != Side::Justice) {
    TurnBack();
    turn = true;
    enemyStartTime = engine::Time::time();
    enemyDurTime = engine::Random::Range(3.0f, 5.0f);
  } else {
    endX = owner.mActorGroup ? owner.mActorGroup->GetRandomPointX() : 0;
    // The player's knight retreats to endX left of the camera: 80 for a camera at 100 and endX 20.
    // Already left of that, it does not turn, and Update soon ends the retreat.
    if (owner.position().x > owner.GetCameraPosition().x - endX) {
      TurnBack();
      turn = true;
    }
  }
  owner.PlayLoop(owner.m_Walk);
}

void ChargeOverStatus::Update() {
  Base::Update();
  owner.CorrectPosition(MoveVector);
  float step = 0;
  if (owner.side != Side::Justice) {
    // An enemy retreats for the drawn 3 to 5 seconds, not to a place.
    if (engine::Time::time() - enemyStartTime >= enemyDurTime) {
      if (turn) TurnBack();
      owner.ChangeStatus(KnightStates::Walk);
      return;
    }
    step = 0.4f;
  } else {
    if (owner.position().x < owner.GetCameraPosition().x - endX) {
      if (turn) TurnBack();
      owner.ChangeStatus(KnightStates::Walk);
      return;
    }
    step = 0.2f;
  }
  // The step is added per update, not per second, and may pass the limit by less than one step:
  // from 10 in steps of 0.4 the speed ends at 15.2.
  if (currSpeed < 1.5f * owner.Speed()) currSpeed += step;
  owner.MoveBy(MoveVector * currSpeed * engine::Time::deltaTime());
}

void BreathStatus::Enter(std::any) {
  // The armour is raised as the knight stops to rest, when it stands still and is easiest to hit.
  owner.GetArmorValue();
  owner.FaceByCamp();
  EnterTime = engine::Time::time();
  owner.PlayLoop(owner.m_Idle);
}

void BreathStatus::Update() {
  Base::Update();
  if (engine::Time::time() - EnterTime > DurTime) owner.ChangeStatus(KnightStates::ChargeOver);
}

void GoBackStatus::Enter(std::any) {
  owner.PlayLoop(owner.m_Walk);
  currSpeed = owner.Speed();
  endX = owner.mActorGroup ? owner.mActorGroup->GetRandomPointX() : 0;
  // Runs towards the goal from either side; the direction is fixed on entry and decides in Update
  // which way of passing the goal counts as arrival.
  direction = owner.position().x > owner.GetCameraPosition().x - endX ? -1.0f : 1.0f;
  owner.SetScaleX(direction);
}

void GoBackStatus::Update() {
  Base::Update();
  // Worked out anew at each step because the camera moves on while endX stays the same.
  const float goal = owner.GetCameraPosition().x - endX, x = owner.position().x;
  if ((direction > 0 && x > goal) || (direction < 0 && x < goal)) {
    owner.ChangeStatus(KnightStates::Walk);
    return;
  }
  if (currSpeed < owner.MaxSpeed()) currSpeed += 0.2f;
  owner.CorrectPosition(MoveVector);
  // Set after the correction, which may have changed y; x takes the run's direction alone.
  MoveVector.x = direction;
  owner.MoveBy(MoveVector * currSpeed * engine::Time::deltaTime());
}

}  // namespace KnightStatus
