/*
 * Builds timed effects and applies, ages and undoes them on their holder. Gotten applies the
 * effect and returns whether the buff is to be kept, Update counts down until it reports expiry,
 * and Leave reverses what Gotten did. A buff refused by Gotten gets no Leave from
 * AttackableObject::GetBuff, so the lasting changes are made only after the checks that can refuse
 * it.
 */
#include "game/units/base/buff.h"

#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/aircraft/plane.h"
#include "game/units/base/actor.h"

std::shared_ptr<Buff> Buff::CreateBuff(BuffTypes type, HandleRepetitionPatterns pattern, float duration, float value) {
  switch (type) {
    case BuffTypes::Invincible: return std::make_shared<InvincibleBuff>(pattern, duration);
    case BuffTypes::IncreaseForce: return std::make_shared<IncreaseForceBuff>(pattern, duration, value);
    case BuffTypes::IncreaseAgility: return std::make_shared<IncreaseAgilityBuff>(pattern, duration, value);
    case BuffTypes::DecreaseAgility: return std::make_shared<DecreaseAgilityBuff>(pattern, duration, value);
    // The duration is not passed on: the heal is instant and its class fixes the duration at 0.
    case BuffTypes::Recure: return std::make_shared<RecureBuff>(pattern, value);
    case BuffTypes::MoraleUp: return std::make_shared<MoraleUpBuff>(pattern, duration, value);
    case BuffTypes::Recover: return std::make_shared<RecoverBuff>(pattern, duration, value);
    default: return std::make_shared<Buff>(BuffTypes::Unknown, HandleRepetitionPatterns::Replace, duration, value);
  }
}

bool Buff::Gotten(AttackableObject* newOwner) {
  // Owner and clock are set even when the result is false, so a subclass can go on using them.
  owner = newOwner;
  remaining = duration;
  return duration > 0;
}

bool Buff::Update(float dt) {
  remaining -= dt;
  return remaining <= 0;
}

namespace {

// The renderer a tint goes on: the skeleton's for a figure (the aircraft's included), else the
// holder's own drawing.
engine::Renderable* FindRenderer(AttackableObject* holder) {
  engine::GameObject* go = holder->gameObject();
  if (!go) return nullptr;
  if (auto* skeleton = go->GetComponent<engine::SkeletonAnimation>()) return skeleton;
  if (auto* own = go->GetComponent<engine::Renderable>()) return own;
  return go->GetComponentInChildren<engine::Renderable>(true);
}

}  // namespace

bool InvincibleBuff::Gotten(AttackableObject* newOwner) {
  // Starts partly filled and fading, so the first fall to 0.2 takes about 0.2 s.
  currentPhase = 0.6f;
  currentDelta = -1;
  if (!Buff::Gotten(newOwner)) return false;
  meshRenderer = FindRenderer(newOwner);
  if (!meshRenderer) {
    engine::Log::Error("找不到对象的 MeshRenderer 组件, gameObject.name = " + (newOwner->gameObject() ? newOwner->gameObject()->name : std::string()));
    // Refused before BecomeInvincible, so a holder without a renderer does not become invincible.
    return false;
  }
  Tint();
  newOwner->BecomeInvincible();
  return true;
}

void InvincibleBuff::Tint() {
  engine::Material* m = meshRenderer->material();
  m->SetShader("SkeletonFill");
  m->SetFloat("_FillPhase", currentPhase);
  m->SetColor("_FillColor", engine::Color{kTint[0], kTint[1], kTint[2], 1});
}

bool InvincibleBuff::Update(float dt) {
  // The blink runs on unscaled time, so it keeps going while a scripted event freezes the game.
  currentPhase += currentDelta * engine::Time::unscaledDeltaTime() * 2;
  // The phase moves 2 per second between 0.2 and 0.8, about 0.3 s each way. Testing the direction
  // as well stops a phase that overshot a limit from turning round again on the next frame.
  if (currentDelta < 0 && currentPhase <= 0.2f) currentDelta = 1;
  else if (currentDelta > 0 && currentPhase >= 0.8f) currentDelta = -1;
  if (meshRenderer) Tint();
  // The lifetime uses the scaled dt, so a frozen game blinks on without using up the buff.
  return Buff::Update(dt);
}

void InvincibleBuff::Leave() {
  if (owner) owner->BecomeVincible();
  if (meshRenderer) meshRenderer->material()->SetShader("Skeleton");
}

bool IncreaseForceBuff::Gotten(AttackableObject* newOwner) {
  if (!Buff::Gotten(newOwner)) return false;
  newOwner->AddForce(value);
  return true;
}
void IncreaseForceBuff::Leave() {
  // The value has no setter, so this takes back exactly what Gotten added.
  if (owner) owner->AddForce(-value);
}

bool IncreaseAgilityBuff::Gotten(AttackableObject* newOwner) {
  if (!Buff::Gotten(newOwner)) return false;
  newOwner->AddAgility(value);
  return true;
}
void IncreaseAgilityBuff::Leave() {
  if (owner) owner->AddAgility(-value);
}

bool DecreaseAgilityBuff::Gotten(AttackableObject* newOwner) {
  if (!Buff::Gotten(newOwner)) return false;
  newOwner->AddAgility(-value);
  return true;
}
void DecreaseAgilityBuff::Leave() {
  if (owner) owner->AddAgility(value);
}

bool RecureBuff::Gotten(AttackableObject* newOwner) {
  Buff::Gotten(newOwner);
  // A value up to 0.1 (the float compared with the double) means a full heal.
  if (static_cast<double>(value) <= 0.1) newOwner->Rescure();
  else newOwner->Rescure(value);
  // Never kept, so there is no Leave and the healed points stay.
  return false;
}

bool MoraleUpBuff::Gotten(AttackableObject* newOwner) {
  if (!Buff::Gotten(newOwner)) return false;
  Actor* unit = newOwner->AsActor();
  // A holder that is not an Actor has no attack value to raise, so the buff is refused.
  if (!unit) return false;
  unit->PromoteAtkValue(value);
  return true;
}
void MoraleUpBuff::Leave() {
  if (Actor* unit = owner ? owner->AsActor() : nullptr) unit->DemoteAtkValue(value);
}

bool RecoverBuff::Gotten(AttackableObject* newOwner) {
  if (!Buff::Gotten(newOwner)) return false;
  recovery = newOwner->Hp() * value / 100.0f;
  // Rounded up so the whole amount fits in the duration: 30 percent of 200 over 8 s is 60, or 7.5
  // a second, which becomes 8.
  recoveryPerSecond = duration > 0 ? std::ceil(recovery / duration) : recovery;
  // The first step comes at once, so the 8 s example heals at about 0 to 7 s.
  Step();
  return true;
}

void RecoverBuff::Step() {
  lastTime = engine::Time::time();
  totalRecovery += recoveryPerSecond;
  // SetCurrentHp caps the result at the maximum, while totalRecovery counts the full step even if
  // part of it was lost to the cap.
  owner->SetCurrentHp(owner->CurrentHp() + recoveryPerSecond);
  if (Plane* plane = dynamic_cast<Plane*>(owner)) plane->RefreshBloodBar();
}

bool RecoverBuff::Update(float dt) {
  // Stops once the total reaches the goal: steps of 8 towards 60 end at 64. Extending the
  // remaining time therefore adds no healing. The step comes before the countdown, so one due on
  // the last frame is still given.
  if (owner && recovery > totalRecovery && engine::Time::time() - lastTime >= 1.0) Step();
  return Buff::Update(dt);
}
