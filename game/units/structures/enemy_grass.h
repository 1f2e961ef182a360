#pragma once
// Ambush grass: it cannot be damaged; it hides dormant units and lets them out when a soldier of
// the player or the aircraft comes near from the left, and passes explosions on to them.
#include "game/units/structures/structure_frame.h"

namespace EnemyGrassStatus {
enum class EnemyGrassStutes { Idle = 0, Dead = 1 };
}

class EnemyGrass : public engine::ComponentOf<EnemyGrass, StructureFrame<EnemyGrass, EnemyGrassStatus::EnemyGrassStutes, 2>> {
 public:
  static constexpr const char* kTypeName = "EnemyGrass";
  using EnemyGrassStutes = EnemyGrassStatus::EnemyGrassStutes;

  class IdleStatus : public StructureStates::IdleStatus<EnemyGrass> {
   public:
    using StructureStates::IdleStatus<EnemyGrass>::IdleStatus;
    void Enter(std::any param) override;
    void Update() override;
    // The ambush test: a live soldier or the aircraft close enough on the grass's left.
    bool isAction();
  };
  using DeadStatus = Status;

  std::string m_Action = "action";
  engine::Ref<engine::GameObject> m_ActorParent;
  std::vector<engine::Ref<Actor>> m_Children;

  EnemyGrass() = default;
  EnemyGrass(const EnemyGrass& o);

  std::vector<Actor*> InitStageData(BattleWorld* _stageManager) override;
  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) override;
  bool IsCollided(engine::Vector2 startPoint, engine::Vector2 endPoint, bool& shootShield) override;
  bool IsCollided(engine::Vector2 startPoint, engine::Vector2 endPoint, float planeRadius, float minx, float miny,
                  float maxx, float maxy) override;
  using Actor::IsCollided;
  void ActivationActor();

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
