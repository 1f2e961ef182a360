#pragma once
// The explosive barrel: knocked about by hard hits, it may stand on a platform (a tower's deck)
// and fall off it, and once destroyed it blows up on an event of its death animation, hurting
// everything near it of both camps and the aircraft.
#include "game/stage/effect.h"
#include "game/units/structures/structure_frame.h"

class EnemyBucket;

namespace EnemyBucketStatus {
enum class EnemyBucketStutes { Idle = 0, GotHit = 1, Dead = 2 };
}

class EnemyBucket : public engine::ComponentOf<EnemyBucket, StructureFrame<EnemyBucket, EnemyBucketStatus::EnemyBucketStutes, 3>> {
 public:
  static constexpr const char* kTypeName = "EnemyBucket";
  using EnemyBucketStutes = EnemyBucketStatus::EnemyBucketStutes;

  class IdleStatus : public Status {
   public:
    IdleStatus(EnemyBucket& o, EnemyBucketStutes s) : Status(o, s) { MoveVector = {0, -100, 0}; }
    void Update() override;
    bool isGrounded = false;
  };
  class GotHitStatus : public Status {
   public:
    GotHitStatus(EnemyBucket& o, EnemyBucketStutes s) : Status(o, s) {}
    void Enter(std::any param) override;
    void Update() override;
    // Landed: back on its platform, or on the ground once it has left the platform.
    bool IsGrounded();
    bool isGrounded = false;
    engine::Vector3 velocity{};
  };
  class DeadStatus : public Status {
   public:
    DeadStatus(EnemyBucket& o, EnemyBucketStutes s) : Status(o, s) {}
    void Enter(std::any param) override;
  };

  // Template values (m_Dead and m_DeadClip are the frame's).
  std::string m_BombEvent = "bomb";
  engine::Ref<engine::GameObject> m_ParentTransform;
  float m_LimitX = 0, m_LimitY = 0;
  engine::Ref<Effect> m_BlastEffect;
  bool m_IsCreateSmoke = false;
  bool m_IsDownMove = true;

  EnemyBucket() = default;
  EnemyBucket(const EnemyBucket& o);

  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) override;
  void ParentDead() override;
  void HandleAnimationStateEvent(const engine::AnimationEvent& e) override;

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Knock(std::optional<GotHitData> hit);
  void Blast();
  const engine::EventData* mBombEventData = nullptr;
  bool blasted = false;
};
