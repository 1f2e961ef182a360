#pragma once
// The frame of the road's structures and of the flyers: the unit frame's state machine and
// skeleton helpers, with what they share. Unlike a fighter's, their animation callbacks also reach
// a dead object: a barrel blows up on an event of its death animation and a balloon sinks until
// its death animation ends. State changes are refused once the object is dead.
#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/time/time.h"
#include "game/units/types/unit_frame.h"

// A state of a structure or flyer; unlike a fighter's it picks up no crates.
template <class Owner, class States>
class StructureStatus : public UnitStatus<Owner, States> {
 public:
  StructureStatus(Owner& owner, States states) : UnitStatus<Owner, States>(owner, states) {}
  void Update() override {}
};

template <class Self, class States, int N>
class StructureFrame : public UnitFrame<Self, States, N> {
 public:
  using Status = StructureStatus<Self, States>;

  // Nothing once dead; a value outside the enumeration enters the current state again.
  void ChangeStatus(States state, std::any param = {}) {
    if (this->dead) return;
    this->SwitchTo(state, std::move(param));
  }

  void Update() override {
    this->UpdateBuff();
    this->UpdateStatus();
  }

  // Segment and box tests of the unit base, or none at all for what nothing can hit.
  bool IsCollided(engine::Vector2 startPoint, engine::Vector2 endPoint) override {
    return !untouchable && Actor::IsCollided(startPoint, endPoint);
  }
  bool IsCollided(engine::Vector2 startPoint, engine::Vector2 endPoint, bool& shootShield) override {
    shootShield = false;
    return !untouchable && Actor::IsCollided(startPoint, endPoint, shootShield);
  }
  bool IsCollided(engine::Vector2 startPoint, engine::Vector2 endPoint, float planeRadius, float minx, float miny,
                  float maxx, float maxy) override {
    return !untouchable && Actor::IsCollided(startPoint, endPoint, planeRadius, minx, miny, maxx, maxy);
  }
  using Actor::IsCollided;

  StructureFrame() = default;
  StructureFrame(const StructureFrame& o) : UnitFrame<Self, States, N>(o), untouchable(o.untouchable) {}

 protected:
  // Set by the kinds no shot, blow or ram can touch (the launcher, the flying weapons).
  bool untouchable = false;

  // Takes the skeleton and subscribes the owner's animation callbacks.
  void StartStructure() {
    this->skeletonAnimation = this->template GetComponent<engine::SkeletonAnimation>();
    if (!this->skeletonAnimation) return;
    this->skeletonAnimation->Initialize();
    engine::Ref<UnitBase> self(this);
    this->skeletonAnimation->state().AddEventListener([self](engine::TrackEntry&, const engine::AnimationEvent& e) {
      if (UnitBase* u = self.Get()) u->HandleAnimationStateEvent(e);
    });
    this->skeletonAnimation->state().AddCompleteListener([self](engine::TrackEntry& entry) {
      if (UnitBase* u = self.Get()) u->HandleAnimationComplete(entry.animationName());
    });
  }
};

namespace StructureStates {

// A structure placed above the ground sinks onto it at a steady 100 units/s, then never moves.
template <class Owner>
class IdleStatus : public Owner::Status {
 public:
  using S = typename Owner::StatesEnum;
  IdleStatus(Owner& o, S s) : Owner::Status(o, s) { this->MoveVector = {0, -100, 0}; }
  void Update() override { Sink(); }
  void Sink() {
    if (isGrounded) return;
    this->owner.MoveBy(this->MoveVector * engine::Time::deltaTime());
    isGrounded = this->owner.ControllerGrounded();
  }
  bool isGrounded = false;
};

// Broken: the unit base's death, the death animation and sound; an enemy's loot drops on the
// first step after, once.
template <class Owner>
class DeadStatus : public Owner::Status {
 public:
  using S = typename Owner::StatesEnum;
  DeadStatus(Owner& o, S s) : Owner::Status(o, s) {}
  void Enter(std::any) override {
    isCreateGold = false;
    this->owner.Dead();
    this->owner.PlayOnce(this->owner.m_Dead);
    this->owner.PlayClip(this->owner.m_DeadClip);
  }
  void Update() override {
    if (isCreateGold || this->owner.mSide() == Side::Justice) return;
    isCreateGold = true;
    this->owner.CreateBonus();
  }
  bool isCreateGold = false;
};

}  // namespace StructureStates

// A float amount of damage as the unsigned value the damage entries take: truncated, and clamped
// first, since weights times attacks from the tables may leave the range.
inline uint32_t TruncatedDamage(double value) {
  if (!(value > 0)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<uint32_t>::max())) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(value);
}

// The units a carrier holds: the Actors on the direct children of its unit parent.
inline std::vector<Actor*> HeldActors(engine::GameObject* actorParent) {
  std::vector<Actor*> out;
  if (!actorParent) return out;
  for (engine::GameObject* child : actorParent->transform().children())
    if (Actor* a = child->GetComponent<Actor>()) out.push_back(a);
  return out;
}
