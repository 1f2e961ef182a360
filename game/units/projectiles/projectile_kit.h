#pragma once
// The pooled projectiles of the unit types (arrow, spear, batted stone, troll wizard's bolt) share
// one machine: Shooting (a flight step per frame tested against the aircraft, the opposing units,
// the player's bonus balloons and the neutrals, then the ground), Hitting (stuck or stopped, put
// away after a real-time delay) and Unused (free for the pool). What differs between them is data:
// gravity, the thin or the thick hit test, whether a strike sticks, stops or passes through, the
// effect and sound of a strike, the stay, the play-area test. The named classes stay thin.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/units/base/side.h"

class Actor;
class AttackableObject;
class BattleWorld;
namespace engine {
class SpriteRenderer;
class TrailRenderer;
}

enum class ProjectileStates { Shooting = 0, Hitting = 1, Unused = 2 };

// What a strike does to the projectile.
enum class StrikeRule {
  Stick,        // stays in the victim (arrow, spear)
  Stop,         // stops where it struck (bolt)
  PassThrough,  // strikes each object once and flies on (stone)
};

struct ProjectileRules {
  bool gravity = true;          // falls under 100 units/s^2
  bool thick = false;           // a round body of `radius` (stone, bolt); else a thin segment with shields
  bool turnAlongPath = false;   // arrow and spear point where they fly
  StrikeRule strike = StrikeRule::Stick;
  bool planeOncePerFlight = false;  // the stone strikes the aircraft at most once
  bool groundSound = false;     // the bolt sounds on the ground
  bool leavesPlayArea = false;  // stone and bolt stop beyond the screen or +-200 high
  float stay = 15;              // real seconds a stopped projectile stays
};

// The base of the pooled projectiles; the pool hands out one whose state is Unused.
class BaseArrow : public engine::Behaviour {
 public:
  virtual void Initialize(float _damage, float _force, engine::Vector3 _position, engine::Vector3 _velocity,
                          BattleWorld* _stageManager, Actor* _owner);
  virtual void Reuse(float _damage, float _force, engine::Vector3 _position, engine::Vector3 _velocity, Actor* _owner);
  virtual void Hide();

  // Template values.
  int m_LayerMask = engine::Layers::MaskOf(engine::Layers::kGround);  // the ground layers
  float m_Radius = 1;
  bool m_isShootShield = true;
  engine::Ref<engine::AudioClip> m_GotShield, m_GotActor, m_AtkHitClip;

  ProjectileStates CurrentState() const { return state; }
  BattleWorld* GetStageManager() const { return stageManager; }
  // The thrower, also after it died or was removed: it stays the source of the strikes.
  Actor* Owner() const;
  float Damage() const { return damage; }
  float Force() const { return force; }
  engine::Vector3 Velocity() const { return velocity; }
  bool IsUsing() const { return isUsing; }
  bool IsShootShield() const { return m_isShootShield; }
  const std::vector<uint32_t>& CollidedIds() const { return collidedIds; }

  void ChangeStatus(ProjectileStates s, bool stamped = false);
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  BaseArrow() = default;
  BaseArrow(const BaseArrow& o);
  virtual const ProjectileRules& Rules() const = 0;
  // What the spear adds around its strike (the crippling before, the finishing after).
  virtual void BeforeStrike(AttackableObject* victim) { (void)victim; }
  virtual void AfterStrike(AttackableObject* victim) { (void)victim; }
  // The bolt shows its own impact when it stops.
  virtual void OnHittingEnter() {}
  virtual void OnShootingEnter() {}

 private:
  void Launch(float _damage, float _force, engine::Vector3 _position, engine::Vector3 _velocity, Actor* _owner);
  void Fly();
  // One victim's test of this step.
  bool Touches(AttackableObject* victim, engine::Vector3 a, engine::Vector3 b, bool& shield) const;
  // Answers whether the flight ends with this strike.
  bool Strike(AttackableObject* victim, engine::Vector3 a, engine::Vector3 b, bool shield, bool isPlane);
  std::vector<AttackableObject*> Candidates() const;
  bool OutOfPlay(engine::Vector3 p) const;
  // Every sprite of the projectile (an arrow's shaft and head) drawn only outside sprite masks or
  // regardless of them; with `changeOrder` the first is sorted at `sortingOrder` and the others
  // keep their places after it.
  void SetMask(bool outsideOnly, int sortingOrder, bool changeOrder);
  void RestoreSortingOrders();
  void SetTrail(bool emitting);

  BattleWorld* stageManager = nullptr;
  engine::Ref<Actor> owner;
  Side ownerSide = Side::Neutral;
  float damage = 1, force = 1;
  engine::Vector3 velocity{};
  bool isUsing = true;
  ProjectileStates state = ProjectileStates::Unused;
  bool firstStrikeTold = false, planeStruck = false;
  std::vector<uint32_t> collidedIds;
  double timeOut = 0;
  std::vector<engine::SpriteRenderer*> sprites;
  std::vector<int> templateOrders;  // the sprites' sorting orders in flight
  engine::TrailRenderer* trail = nullptr;
};
