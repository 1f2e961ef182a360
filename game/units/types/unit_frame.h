#pragma once
// The frame every unit type runs on: a state machine of status objects ticked by the unit's
// per-frame step and driven by its skeleton's animation events and completions, plus what all
// types share: the skeleton and its animation helpers, facing, the grey tint, the lock of a
// scripted stage event, the ballistic step of knocked, dying and jumping units.
//
// A type declares its state enumeration and one status class per state (the shared ones are the
// templates of unit_states.h), and derives UnitFrame<Self, States>.
#include <any>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip.h"
#include "game/units/base/actor.h"

// What every status of a type holds: its owner, the move of the current step and its state.
template <class Owner, class States>
class UnitStatus {
 public:
  UnitStatus(Owner& owner, States states) : owner(owner), states(states) {}
  virtual ~UnitStatus() = default;
  virtual void Enter(std::any param) { (void)param; }
  // The base step: collect the supply crates within reach.
  virtual void Update() { owner.CheckAirdrops(); }
  States GetStates() const { return states; }
  Owner& GetOwner() const { return owner; }

  engine::Vector3 MoveVector{};

 protected:
  Owner& owner;
  const States states;
};

// The non-template half: skeleton, animations, facing, scripted-event lock.
class UnitBase : public Actor {
 public:
  // Shared animation names (template values; the defaults are the figure kit's names).
  std::string m_Idle = "idle", m_Walk = "walk", m_Run = "run", m_Stand = "stand", m_GotHit = "gothit",
              m_Dead = "dead", m_PickUp = "pickup";
  engine::Ref<engine::AudioClip> m_DeadClip;

  bool IsEventStates = false;
  EventCallback CE_MoveEndCallback, CE_DeadCallback;

  engine::SkeletonAnimation* SkeletonAnimation() const { return skeletonAnimation; }
  float GetSkeletonScaleX() const override;
  int GetDirection() const override { return GetSkeletonScaleX() < 0 ? -1 : 1; }
  void SetScaleX(float x);
  // +1 for the player's camp, -1 for the others.
  void FaceByCamp() { SetScaleX(side == Side::Justice ? 1.0f : -1.0f); }
  // Plays on track 0. A one-shot the skeleton lacks counts as finished on the next step, so no
  // state waits for a completion that cannot come.
  bool HasAnimation(const std::string& name) const;
  void PlayLoop(const std::string& name);
  void PlayOnce(const std::string& name);
  void SetAnimationTimeScale(float scale);
  float AnimationTimeScale() const;
  void ClearTrack(int track);
  void SetUnscaledTime(bool unscaled);
  // The name of what plays on track 0 (empty when nothing).
  std::string CurrentAnimation() const;
  const engine::EventData* FindEvent(const std::string& name) const;

  // Moves the body: the controller when it has one that is on, else the transform.
  void MoveBy(engine::Vector3 motion);
  bool ControllerGrounded() const;
  // One step of a thrown body under gravity 100: move, then fall faster; answers grounded.
  bool BallisticStep(engine::Vector3& velocity);
  void PlayClip(const engine::Ref<engine::AudioClip>& clip) const;

  // The animation callbacks (ignored while dead).
  virtual void HandleAnimationStateEvent(const engine::AnimationEvent& e) { (void)e; }
  virtual void HandleAnimationComplete(const std::string& animationName) { (void)animationName; }

  void VisitFields(engine::FieldVisitor& v) override;

  UnitBase() = default;
  UnitBase(const UnitBase& o);

 protected:
  // Start-up shared by all types: the skeleton, its callbacks and a slightly different grey.
  void StartFrame();
  // Completions that a missing animation owes; delivered before the next step.
  void DeliverOwedCompletions();

  engine::SkeletonAnimation* skeletonAnimation = nullptr;

 private:
  std::vector<std::string> owedCompletions;
  float scaleXWithoutSkeleton = 1;
};

// The state machine over a type's enumeration (values 0 .. N-1 in declaration order).
template <class Self, class States, int N>
class UnitFrame : public UnitBase {
 public:
  using Status = UnitStatus<Self, States>;
  using StatesEnum = States;

  Status* CurrStatus() const { return currStatus; }
  States GetStates() const { return currStatus ? currStatus->GetStates() : States{}; }
  template <class S>
  S* StatusOf(States s) const {
    const int i = static_cast<int>(s);
    return i >= 0 && i < N ? static_cast<S*>(statuses[static_cast<size_t>(i)].get()) : nullptr;
  }

  UnitFrame() = default;
  UnitFrame(const UnitFrame& o) : UnitBase(o) {}

 protected:
  template <class S, class... Args>
  S* Make(States s, Args&&... args) {
    auto status = std::make_unique<S>(static_cast<Self&>(*this), s, std::forward<Args>(args)...);
    S* raw = status.get();
    statuses[static_cast<size_t>(static_cast<int>(s))] = std::move(status);
    return raw;
  }
  // Makes `state` current (a value outside the enumeration keeps the current one) and enters it.
  void SwitchTo(States state, std::any param) {
    const int i = static_cast<int>(state);
    if (i >= 0 && i < N && statuses[static_cast<size_t>(i)]) currStatus = statuses[static_cast<size_t>(i)].get();
    if (currStatus) currStatus->Enter(std::move(param));
  }
  void UpdateStatus() {
    DeliverOwedCompletions();
    if (currStatus) currStatus->Update();
  }

  std::array<std::unique_ptr<Status>, N> statuses;
  Status* currStatus = nullptr;
};
