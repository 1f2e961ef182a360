/*
 * Runs a fault from the draw to its removal. Plane::GenerateFault draws a kind, builds its object
 * and binds it to a slot, and UpdateFaults then drains every listed fault each time it runs. Taps
 * work against the drain: a full bar leads to Repair, an empty one to Upgrade, which costs the
 * aircraft hit points. A repaired fault lingers briefly, then Dismiss frees the slot and
 * Plane::FaultRepaired drops it. The mask currentFault and the list faults have to change
 * together, since the draw skips kinds by the mask.
 */
#include "game/aircraft/plane_fault.h"

#include <algorithm>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/random.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace {
constexpr engine::Color kFaultRed{0.8f, 0.2f, 0.2f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kLoseControlFill{0.8f, 0.3f, 0.3f, 1};
}  // namespace

PlaneFault::PlaneFault(Plane* owner, Plane::FaultTypes type, float upgradeDamage) : owner(owner), type(type), upgradeDamage(upgradeDamage) {}

std::shared_ptr<PlaneFault> PlaneFault::Make(Plane* owner, Plane::FaultTypes type) {
  switch (type) {
    case Plane::WingSmoke: return std::make_shared<WingSmokeFault>(owner);
    case Plane::WeaponSmoke: return std::make_shared<WeaponSmokeFault>(owner);
    case Plane::Fire: return std::make_shared<FireFault>(owner);
    case Plane::Broken: return std::make_shared<BrokenFault>(owner);
    case Plane::LoseControl: return std::make_shared<LoseControlFault>(owner);
    default: return nullptr;
  }
}

void PlaneFault::Redraw() {
  if (handler) handler->Refresh();
}

void PlaneFault::Attach(FaultSlot* _handler) {
  handler = _handler;
  // The effect clock starts at binding, so the first DoEffect comes a full second later.
  lastCountTime = engine::Time::time();
  if (handler) {
    handler->Tint(false, kFaultRed);
    handler->ShakeLongBar();
  }
}

void PlaneFault::Update() {
  const float dt = engine::Time::deltaTime();
  if (repaired) {
    repairedCounter -= dt;
    // A repaired fault no longer drains; it only waits out kRemoveDelay. Dismiss takes it off the
    // owner's list, so nothing may follow but the return.
    if (repairedCounter <= 0) Dismiss();
    return;
  }
  if (reduceDelay > 0) {
    reduceDelay -= dt;
    // reduceDelay is now zero or slightly negative, so the sum is the moment the pause really
    // ended. With -0.01 left over, the next effect second starts 0.01 s in the past.
    if (reduceDelay <= 0) lastCountTime = engine::Time::time() + reduceDelay;
    return;
  }
  // Counts 0 to 4 give five tints 0.4 s apart: white, red, white, red, white. The blinking
  // therefore ends on white.
  if (shineCount <= kShineSteps) {
    shineTimer -= dt;
    if (shineTimer <= 0) {
      shineTimer = kShineStep;
      const engine::Color c = shineCount % 2 == 1 ? kFaultRed : kWhite;
      if (handler) handler->Tint(currentLevel >= 2, c);
      ++shineCount;
    }
  }
  // From 30 at 25 per second the value reaches -100 after 5.2 s without taps. A tap adds 20, so
  // holding the bar level takes 1.25 taps per second.
  currentValue -= loseSpeed * dt;
  if (currentValue <= -currentLimitValue) {
    Upgrade();
    // The escalation may have taken the last hit points. The aircraft then goes to Dying at once,
    // and the return keeps DoEffect from running on it.
    if (owner->currentHp <= 0) {
      currentPercent = currentValue / currentLimitValue;
      Redraw();
      owner->ChangeStatus(Plane::PlaneStates::Dying);
      return;
    }
  }
  currentPercent = currentValue / currentLimitValue;
  Redraw();
  if (engine::Time::time() - lastCountTime >= 1) {
    // Adding 1 instead of taking the current time carries the remainder over, so late frames don't
    // slow the effect's rate.
    lastCountTime += 1;
    DoEffect();
  }
}

void PlaneFault::Upgrade() {
  const float oldLimit = currentLimitValue;
  const int oldLevel = currentLevel;
  // Pinning the value to the old limit discards the overshoot of a long frame. The first
  // escalation leaves -100 against a new limit of 150, so the bar shows -0.67 and a repair needs
  // 250 points, or 13 taps.
  currentValue = -oldLimit;
  currentLevel = oldLevel + 1;
  // Uses the level before the step: 0.6 s of pause after the first escalation, 1.2 s after the
  // second.
  reduceDelay = static_cast<float>(oldLevel) * kPausePerLevel;
  currentLimitValue = oldLimit + kLimitStep;
  shineCount = 0;
  shineTimer = kShineStep;
  if (handler) {
    handler->Tint(true, kFaultRed);
    handler->ShakeLongBar();
  }
  // An escalation costs its hit points even through invincibility.
  owner->currentHp = std::max(0.0f, owner->currentHp - upgradeDamage);
  owner->RefreshBloodBar();
}

void PlaneFault::OnBtnClick() {
  // A tap on a repaired slot in the moment before it goes still counts and repairs again.
  currentValue += kTapValue;
  if (currentValue >= currentLimitValue) {
    Repair();
    return;
  }
  currentPercent = currentValue / currentLimitValue;
  Redraw();
}

// The kinds undo their effect here and not in Dismiss, so the aircraft recovers on the tap itself.
// As a further tap can run this again, whatever an override undoes must bear repeating.
void PlaneFault::Repair() {
  repaired = true;
  currentPercent = 1;
  Redraw();
  // The first repair ends the tap guide for good.
  if (BattleWorld* sm = owner->GetStageManager(); sm && sm->FirstFault()) sm->SetFirstFault(false);
}

void PlaneFault::Dismiss() {
  // The slot is freed first, so hiding the panel after the last fault counts it once.
  FaultSlot* h = handler;
  handler = nullptr;
  if (h) h->Dismiss();
  owner->FaultRepaired(this);  // may free this fault: nothing of it is used after
}

// ---- Kinds ------------------------------------------------------------------------------------

void ParticleFault::Attach(FaultSlot* _handler) {
  PlaneFault::Attach(_handler);
  Plane::TurnOnParticles(particles);
  if (engine::ParticleSystem* p = upgradeParticle.Get()) p->Play();
  Apply(true);
}

void ParticleFault::Repair() {
  PlaneFault::Repair();
  Plane::TurnOffParticles(particles);
  Apply(false);
}

void ParticleFault::Upgrade() {
  PlaneFault::Upgrade();
  if (engine::ParticleSystem* p = upgradeParticle.Get()) p->Play();
}

void LoseControlFault::Attach(FaultSlot* _handler) {
  PlaneFault::Attach(_handler);
  owner->controlled = false;
  ApplyFill();
}

void LoseControlFault::ApplyFill() {
  if (engine::SkeletonAnimation* s = owner->SkeletonAnimation()) s->SetFill(kLoseControlFill, currentPhase);
}

void LoseControlFault::Update() {
  PlaneFault::Update();
  // The base update may already have dismissed this fault. Reading the flag still works because
  // UpdateFaults holds its own reference during the walk.
  if (repaired) return;
  // Unscaled time keeps the pulse at its pace when the game's time is slowed. The phase falls from
  // 0.6 to 0 in 0.375 s, then swings between 0 and 0.5.
  currentPhase += currentDelta * engine::Time::unscaledDeltaTime() * 1.6f;
  // Testing the direction along with the bound stops an overshoot from turning the pulse round
  // twice.
  if (currentDelta < 0 && currentPhase <= 0) currentDelta = 1;
  else if (currentDelta > 0 && currentPhase >= 0.5f) currentDelta = -1;
  ApplyFill();
}

void LoseControlFault::Repair() {
  PlaneFault::Repair();
  owner->controlled = true;
  if (engine::SkeletonAnimation* s = owner->SkeletonAnimation()) s->SetFill(kLoseControlFill, 0);
}

// ---- The aircraft's side ----------------------------------------------------------------------

int Plane::FaultDrawTotal(uint8_t active) {
  int total = kFaultsTotalWeight;
  if (active > 0)
    for (const auto& [kind, w] : kFaultWeights)
      if (!(active & kind)) total += w;
  return total;
}

// The walk over the kinds not active, in draw order: the first after whose weight the draw is
// spent. With faults active the total holds 260 more than the kinds left, which come out Normal.
Plane::FaultTypes Plane::DrawFault(uint8_t active, int a) {
  for (const auto& [kind, w] : kFaultWeights) {
    if (active > 0 && (active & kind)) continue;
    a -= w;
    // A draw equal to the weight still falls to this kind, because the test includes zero.
    if (a <= 0) return kind;
  }
  return Normal;
}

void Plane::GenerateFault() {
  if (faults.size() >= static_cast<size_t>(kMaxFaults) || !stageManager || !stageManager->FaultEnabled()) return;
  const FaultTypes drawn = DrawFault(currentFault, engine::Random::Range(0, FaultDrawTotal(currentFault)));
  if (faults.empty()) stageManager->ShowFaultPanel(true);
  std::shared_ptr<PlaneFault> fault = PlaneFault::Make(this, drawn);
  // A draw of Normal makes no object, and binding can fail too. The mask and list are still
  // untouched here, so only the panel opened above needs closing, and only if no other fault uses
  // it.
  if (!fault || !stageManager->BindFault(fault.get())) {
    if (faults.empty()) stageManager->ShowFaultPanel(false);
    return;
  }
  currentFault |= drawn;
  faults.push_back(std::move(fault));
  PlayClip(m_FaultClip);
}

void Plane::UpdateFaults() {
  // A fault may be removed while the list is walked: walk a copy that keeps each alive.
  const auto current = faults;
  for (const auto& f : current) f->Update();
}

void Plane::FaultRepaired(PlaneFault* fault) {
  // The kind is read before the loop, as erasing the entry may free the fault.
  const FaultTypes kind = fault->Type();
  currentFault = static_cast<uint8_t>(currentFault & ~kind);
  for (size_t i = 0; i < faults.size();) {
    if (faults[i]->Type() == kind) {
      // The last entry fills the gap and i stays put, so the moved entry is checked as well.
      faults[i] = faults.back();
      faults.pop_back();
    } else {
      ++i;
    }
  }
  if (!faults.empty()) return;
  if (stageManager) stageManager->ShowFaultPanel(false);
}

void Plane::TurnOnParticles(const std::vector<engine::Ref<engine::ParticleSystem>>& list) {
  for (const auto& p : list)
    if (engine::ParticleSystem* s = p.Get()) s->Play();
}

void Plane::TurnOffParticles(const std::vector<engine::Ref<engine::ParticleSystem>>& list) {
  for (const auto& p : list)
    if (engine::ParticleSystem* s = p.Get()) s->Stop();
}
