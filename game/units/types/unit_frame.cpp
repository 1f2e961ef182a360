/*
 * Backs the unit types' states with the skeleton, its animation callbacks, and movement.
 * StartFrame hooks the skeleton's events and completions to the unit's handlers, and PlayLoop and
 * PlayOnce choose what runs on track 0. A one-shot that cannot start is queued, and
 * DeliverOwedCompletions reports it through the same completion handler. Movement goes through
 * MoveBy, which BallisticStep calls on each step of a throw.
 */
#include "game/units/types/unit_frame.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/core/sound/audio_manager.h"

// Copies only the Actor part, the animation names and the death clip. Skeleton pointer, owed
// completions, event lock and callbacks start at their defaults, so a copy needs its own
// StartFrame.
UnitBase::UnitBase(const UnitBase& o)
    : Actor(o), m_Idle(o.m_Idle), m_Walk(o.m_Walk), m_Run(o.m_Run), m_Stand(o.m_Stand), m_GotHit(o.m_GotHit),
      m_Dead(o.m_Dead), m_PickUp(o.m_PickUp), m_DeadClip(o.m_DeadClip) {}

void UnitBase::VisitFields(engine::FieldVisitor& v) {
  Actor::VisitFields(v);
  v.Field("m_Idle", m_Idle);
  v.Field("m_Walk", m_Walk);
  v.Field("m_Run", m_Run);
  v.Field("m_Stand", m_Stand);
  v.Field("m_GotHit", m_GotHit);
  v.Field("m_Dead", m_Dead);
  v.Field("m_PickUp", m_PickUp);
  v.Field("m_DeadClip", m_DeadClip);
}

// CasterType calls this before it makes its statuses and enters Create, so the skeleton is
// initialized before a state plays anything.
void UnitBase::StartFrame() {
  skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
  if (skeletonAnimation) {
    skeletonAnimation->Initialize();
    engine::Ref<UnitBase> self(this);
    // The listener reaches the unit through a Ref and tests it on each call, since the unit may be
    // gone or dead by then.
    skeletonAnimation->state().AddEventListener([self](engine::TrackEntry&, const engine::AnimationEvent& e) {
      if (UnitBase* u = self.Get(); u && !u->dead) u->HandleAnimationStateEvent(e);
    });
    skeletonAnimation->state().AddCompleteListener([self](engine::TrackEntry& entry) {
      if (UnitBase* u = self.Get(); u && !u->dead) u->HandleAnimationComplete(entry.animationName());
    });
  }
  // Every unit a slightly different grey, so a crowd of one type still reads as many.
  const float g = static_cast<float>(engine::Random::Range(200, 255)) / 255.0f;
  if (skeletonAnimation) skeletonAnimation->skeleton().SetColor(g, g, g, 1);
}

float UnitBase::GetSkeletonScaleX() const {
  return skeletonAnimation && skeletonAnimation->valid() ? skeletonAnimation->scaleX() : scaleXWithoutSkeleton;
}

// The value is remembered even without a valid skeleton, so GetDirection can still tell which way
// the unit faces.
void UnitBase::SetScaleX(float x) {
  scaleXWithoutSkeleton = x;
  if (skeletonAnimation && skeletonAnimation->valid()) skeletonAnimation->skeleton().ScaleX = x;
}

bool UnitBase::HasAnimation(const std::string& name) const {
  return skeletonAnimation && skeletonAnimation->valid() && skeletonAnimation->skeletonData()->FindAnimation(name);
}

void UnitBase::PlayLoop(const std::string& name) {
  // A figure without a run keeps walking, one without a walk stands: better than freezing.
  for (const std::string* n : std::initializer_list<const std::string*>{&name, &m_Walk, &m_Idle}) {
    if (!HasAnimation(*n)) continue;
    // A loop already running is left alone, because setting it again would restart it; a one-shot
    // of the same name is replaced.
    if (CurrentAnimation() != *n || !skeletonAnimation->state().GetCurrent(0)->loop) skeletonAnimation->SetAnimation(0, *n, true);
    return;
  }
}

void UnitBase::PlayOnce(const std::string& name) {
  if (HasAnimation(name) && skeletonAnimation->SetAnimation(0, name, false)) return;
  owedCompletions.push_back(name);
}

void UnitBase::DeliverOwedCompletions() {
  if (owedCompletions.empty()) return;
  // The list is moved out first because a handler may call PlayOnce and queue another name; that
  // one waits for the next step.
  auto owed = std::move(owedCompletions);
  owedCompletions.clear();
  for (const std::string& name : owed)
    if (!dead) HandleAnimationComplete(name);
}

void UnitBase::SetAnimationTimeScale(float scale) {
  if (skeletonAnimation && skeletonAnimation->valid()) skeletonAnimation->state().TimeScale = scale;
}

float UnitBase::AnimationTimeScale() const {
  return skeletonAnimation && skeletonAnimation->valid() ? skeletonAnimation->state().TimeScale : 1;
}

void UnitBase::ClearTrack(int track) {
  if (skeletonAnimation && skeletonAnimation->valid()) skeletonAnimation->state().ClearTrack(track);
}

void UnitBase::SetUnscaledTime(bool unscaled) {
  if (skeletonAnimation) skeletonAnimation->unscaledTime = unscaled;
}

std::string UnitBase::CurrentAnimation() const {
  if (!skeletonAnimation || !skeletonAnimation->valid()) return {};
  const engine::TrackEntry* e = skeletonAnimation->state().GetCurrent(0);
  return e ? e->animationName() : std::string();
}

const engine::EventData* UnitBase::FindEvent(const std::string& name) const {
  return skeletonAnimation ? skeletonAnimation->FindEvent(name) : nullptr;
}

void UnitBase::MoveBy(engine::Vector3 motion) {
  if (characterController && characterController->enabled()) characterController->Move(motion);
  else gameObject()->transform().Translate(motion);
}

bool UnitBase::ControllerGrounded() const {
  // A body without a working controller (a flyer) counts as standing where it is.
  return !characterController || !characterController->enabled() || characterController->isGrounded();
}

// Half of this step's fall goes into the move, giving the average speed over the step. With dt
// 0.02 and velocity.y 60, g is -2: the body rises 59 * 0.02 = 1.18 and leaves with 58.
bool UnitBase::BallisticStep(engine::Vector3& velocity) {
  const float dt = engine::Time::deltaTime();
  const float g = -100 * dt;
  MoveBy(engine::Vector3{velocity.x, velocity.y + g / 2, velocity.z} * dt);
  velocity.y += g;
  return ControllerGrounded();
}

void UnitBase::PlayClip(const engine::Ref<engine::AudioClip>& clip) const {
  if (clip) AudioManager::Instance().PlaySound(clip, 1, false);
}
