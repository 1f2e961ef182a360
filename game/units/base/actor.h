#pragma once
// The base of every unit and enemy object. A unit's template names its character row
// (m_ConfigID), which decides its values and, through the character id, its effects; the stage
// binds it to the battle (InitStageData) and lists it.
//
// The unit types of both camps, the enemy structures and the flyers derive from it. Until they
// exist, an Actor on its own is the battle's stand-in enemy: it stands on the ground, walks
// toward the player's side at its table speed, halts within its attack distance of the aircraft,
// and dies when its hit points reach 0.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/character_controller.h"
#include "game/data/save/records.h"
#include "game/data/tables/config_data.h"
#include "game/units/base/attackable_object.h"

class ActorGroup;

class Actor : public engine::ComponentOf<Actor, AttackableObject> {
 public:
  static constexpr const char* kTypeName = "Actor";

  // Template values.
  int m_ConfigID = 0;
  bool m_IsBoss = false;
  Side m_Side = Side::Evil;
  float m_Speed = 0;  // 0: the character table's speed

  // Run-time values.
  StageManager* stageManager = nullptr;
  engine::CharacterController* characterController = nullptr;
  ActorGroup* mActorGroup = nullptr;
  const PlayerDataClass::Actor* actorInfo = nullptr;  // the roster entry of a player's soldier
  const ConfigData::角色Data* characterData = nullptr;
  int level = 0;
  float gravity = -100, attackCooldown = 2;
  float attack = 0, force = 0, speed = 0, maxSpeed = 0, alertDistance = 0, attackDistance = 0;
  float agility = 0;
  float minWaitTime = 0, maxWaitTime = 0;
  bool isGameOver = false;
  bool isSummon = false;
  engine::Vector3 velocity{};

  int ConfigID() const { return m_ConfigID; }
  bool IsBoss() const { return m_IsBoss; }
  Side mSide() const { return m_Side; }
  StageManager* GetStageManager() const { return stageManager; }
  engine::CharacterController* CharacterController() const { return characterController; }
  // The walking speed after agility: faster above 0, slower below.
  float Speed() const;

  Actor* AsActor() override { return this; }
  int GetDirection() const override { return direction_; }
  void DestroyObj() override;

  virtual void InitData(int _id);
  float GetRangeWaitTime() const;
  void InitializeActor(Side _side);
  // Binds the unit to the battle and returns the further units it carries (the caller binds
  // and lists them).
  virtual std::vector<Actor*> InitStageData(StageManager* _stageManager);
  void Attribute(int _attributeid, int _effectLv);
  virtual void SetAttribute(int _cfgId, double _value);

  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) override;
  virtual void Dead();
  virtual void GameOver();

  void CustomEvents_Attribute(int _effectid, int _attributeid, int _lv) override;
  void CustomEvents_BeginTalk(const std::string& speakContent) override;
  void CustomEvents_EndTalk() override;

  void CreateBonus();
  bool CheckBonus();
  void CheckAirdrops();
  void ShowBuffIcon(const Buff& buff);
  void ShowSummonIcon();
  void GetBuff(std::shared_ptr<Buff> buff) override;

  void Awake() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  // Hit points change; at 0 the unit dies (kill count, summon gauge, death).
  void ChangeCurrentHp(float delta, AttackableObject* source);
  int direction_ = -1;

 private:
  // Loops an animation of the unit's figure unless it already plays.
  void PlayLoop(const char* name);
  engine::Ref<engine::SkeletonAnimation> figure_;
  std::string playing_;
};
