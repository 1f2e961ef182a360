#pragma once
// The balloon that catches a lifted weapon pick-up or barrel and carries it around the upper part
// of the view until the aircraft flies into it; of camp Neutral, listed in StageManager::Actors1
// where enemy attacks find it. It wanders leg by leg inside a box that follows the camera, drifts
// off to the left after its seventh leg, is pushed when hit, and when shot down drops its pick-up
// and falls. Dead is also its free state in the pool.
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "game/stage/bonus.h"
#include "game/units/base/actor.h"

class BonusBalloon : public engine::ComponentOf<BonusBalloon, Actor> {
 public:
  static constexpr const char* kTypeName = "BonusBalloon";
  static constexpr int kLegs = 6;  // more aims than this and it leaves

  enum class BalloonStates { Idle = 0, Move = 1, Leave = 2, GotHit = 3, Dead = 4 };
  enum class moveType { top = 0, bottom = 1, left = 2, right = 3 };

  static constexpr float kGravity = -50;  // the fall of a dead balloon, units/s

  std::string m_Idle = "idle";  // played while it flies
  std::string m_Dead = "dead";  // it falls until this has played, then leaves the view
  engine::Ref<engine::GameObject> m_ItemParent;  // the carried pick-up hangs here (the balloon itself when unset)
  engine::ClipRef m_DeadClip;

  BalloonStates States() const { return states; }
  int MoveNum() const { return moveNum; }
  Bonus* Carried() const { return bonus.Get(); }
  void Initialize(BattleWorld* _stageManager);
  void Show(engine::Transform* bonusTransform, Bonus* _bonus, Bonus::BonusType type);
  void ChangeStatus(BalloonStates state, engine::Vector3 push = {});
  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) override;
  void Dead() override;
  // Back to its free state for reuse, instead of being destroyed.
  void DestroyObj() override;
  // The death animation has ended: the balloon leaves the view and waits in the pool.
  void HandleAnimationComplete(engine::TrackEntry& entry);
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void AimLeg();
  void Wander(float dt);
  void Drift(float dt);
  void Push(float dt);
  void Hit(engine::Vector3 direction, float force);
  float CameraDx() const;
  engine::Transform& ItemParent();
  void PlayIdle();

  BalloonStates states = BalloonStates::Dead;
  engine::Ref<Bonus> bonus;
  int moveNum = 0;
  engine::Vector3 mMoveVector{};
  moveType moveMark = moveType::bottom;
  moveType leaveMark = moveType::bottom;
  float speedY = 0;
  engine::Vector3 pushDirection{};
  float pushMagnitude = 0;
  bool isPlayOver = true;
  engine::SkeletonAnimation* skeletonAnimation = nullptr;
};
