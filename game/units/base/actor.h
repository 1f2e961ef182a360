#pragma once
// The base of every fighting object: the eight unit types of both camps, the enemy structures
// and the flyers. A unit's template names its character row (m_ConfigID), which gives its base
// numbers; level effects come on top through the effect table and the formula evaluator. This
// class holds the agility-scaled speeds and cooldowns, the attack multiplier, the target search,
// damage, knock-back, explosions, loot and death, and the small field checks the unit types'
// state machines use. The per-type behaviour is in game/units/types/.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/character_controller.h"
#include "engine/scene/game_object.h"
#include "game/data/save/records.h"
#include "game/data/tables/config_data.h"
#include "game/units/base/actor_blood.h"
#include "game/units/base/actor_talking.h"
#include "game/units/base/attackable_object.h"

class ActorGroup;
namespace engine {
class Renderable;
}

// One candidate of a target search: the object and its sort score.
struct FindTargetInfo {
  AttackableObject* target = nullptr;
  float distance = 0;
};

class Actor : public engine::ComponentOf<Actor, AttackableObject> {
 public:
  static constexpr const char* kTypeName = "Actor";

  // Template values.
  int m_ConfigID = 0;
  float m_SkillCD = 0;
  float m_Agility = 0;
  bool m_IsBoss = false;
  Side m_Side = Side::Evil;
  engine::Ref<engine::GameObject> m_BodyTransform;  // stuck projectiles are parented here
  engine::Ref<engine::GameObject> m_BuffTransform;  // buff and summon icons pop up here
  engine::Ref<ActorBlood> m_ActorBlood;
  engine::Ref<ActorTalking> m_ActorTalking;
  bool m_IsRandomZ = true;

  // Values from the character table (InitData) and the effects on top.
  float m_Gravity = -100;
  float m_EngageRange = 0;
  float m_AtkRadius = 0;
  float m_AtkValue = 0;
  float m_ForceValue = 0;
  float m_AtkCD = 2;
  float m_Speed = 0;
  float m_MaxSpeed = 0;

  // Battle state.
  float mPointZ = 0;  // the depth lane the unit keeps to
  float mMinWaitTime = 0, mMaxWaitTime = 0;
  double mAtkTimeOut = 0, mSkillTimeOut = 0, mIsHalfCDTimeOut = 0;
  const ConfigData::角色Data* actorData = nullptr;
  bool mIsGameOver = false;
  std::vector<engine::Ref<AttackableObject>> mTargetObjs;
  bool isShowSummonIcon = false;
  bool isSummonActor = false;
  float mDamageRadius = 8;
  int mLv = 1;
  std::optional<PlayerDataClass::Actor> mActorInfo;  // the roster entry of a player's soldier
  float atkRate = 1;
  engine::CharacterController* characterController = nullptr;
  BattleWorld* stageManager = nullptr;
  ActorGroup* mActorGroup = nullptr;

  int ConfigID() const { return m_ConfigID; }
  bool IsBoss() const { return m_IsBoss; }
  Side mSide() const { return m_Side; }
  float Gravity() const { return m_Gravity; }
  float EngageRange() const { return m_EngageRange; }
  float AtkRadius() const { return m_AtkRadius; }
  float ForceValue() const { return m_ForceValue; }
  float SkillCD() const { return m_SkillCD; }
  float PointZ() const { return mPointZ; }
  void PointZ(float z) { mPointZ = z; }
  bool IsGameOver() const { return mIsGameOver; }
  BattleWorld* GetStageManager() const { return stageManager; }
  void SetStageManager(BattleWorld* sm) { stageManager = sm; }
  ActorGroup* GetActorGroup() const { return mActorGroup; }
  engine::CharacterController* CharacterController() const { return characterController; }
  engine::Transform* BodyTransform() const;
  ActorBlood* GetActorBlood() const { return m_ActorBlood.Get(); }
  engine::Vector3 GetCameraPosition() const;

  // Agility-scaled values (agility a: faster above 0, slower below).
  float AtkValue() const { return m_AtkValue * atkRate; }
  float AtkCD() const { return m_AtkCD / GetActionTimeScale(1); }
  float Speed() const;
  float MaxSpeed() const;
  float GetActionTimeScale(float nowScale) const;
  // The cooldown clock, in game seconds since start-up.
  double AtkTimeOut() const { return mAtkTimeOut; }
  void AtkTimeOut(double t);
  double SkillTimeOut() const { return mSkillTimeOut; }
  void SkillTimeOut(double t);
  bool IsAttackTime() const;
  bool IsSkillTime() const;

  Actor* AsActor() override { return this; }
  int GetConfigID() const override { return m_ConfigID; }

  // Set-up and stats.
  virtual void InitData(int id);
  virtual std::vector<Actor*> InitStageData(BattleWorld* _stageManager);
  void WakeUp() {}
  void InitializeActor(Side _side);
  void Attribute(int attributeid, int effectLv);
  virtual void SetAttribute(int cfgId, double value);
  virtual void PromoteCoolDown();
  virtual void HaflCDTimeOut();
  virtual void ResetCoolDown();
  virtual void PromoteAtkValue(float promoteRate);
  virtual void DemoteAtkValue(float demoteRate);
  virtual void ResetAtkValue() { atkRate = 1; }
  virtual void GameOver() { mIsGameOver = true; }
  void ShowSummonIcon();
  void ShowBuffIcon(BuffTypes type);
  float GetRangeWaitTime() const;
  bool IsTriggering(float value) const;
  void AddForce(float value) override;
  void AddAgility(float value) override;
  void GetBuff(std::shared_ptr<Buff> buff) override;
  void SetBloodImg();

  // Field checks of the unit types' states.
  bool IsFallBehind(bool isLimitX);
  bool IsCrossBorder();
  void CorrectPosition();
  bool CheckBonus();
  void CheckAirdrops();

  // Hooks the unit types fill in.
  virtual void ActorGoBack(bool isAction) { (void)isAction; }
  virtual void PlayAni_PickUp() {}
  virtual void Activation(bool isJump) { (void)isJump; }
  virtual void ParentDead() {}
  virtual float GetSkeletonScaleX() const { return 1; }

  // Targets.
  virtual void FindTargets(bool isEngage, float ratio, int count, bool isNeutral);
  void FindTargets(float range, float ratio, int count, bool isNeutral);
  virtual AttackableObject* GetTarget(int index) const;
  virtual void SetTarget(int index, AttackableObject* value);
  virtual bool PositionIsTrue(AttackableObject* target, Side side);
  bool BalloonPositionIsTrue(AttackableObject* target, Side side);
  float GetTargetDistanceSqr(AttackableObject* target);
  float GetTargetDistance(AttackableObject* target);
  float MaxAtkDistance(AttackableObject* target, float atkRadius = -1) const;
  bool IsAtkRadius(AttackableObject* target, float atkRadius = -1);
  bool PanelInEngageRange() const;
  AttackableObject* BalloonInEngageRange();

  // Damage, knock-back, explosions, death and loot.
  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) override;
  void ChangeCurrentHp(uint32_t damage, AttackableObject* source);
  void ShowDamageAni();
  void Rescure(float value) override;
  void Rescure() override;
  float GetHitForce(float force) const;
  std::optional<GotHitData> GetApplyHitData(float force) const;
  std::optional<GotHitData> GetExplodeHitData(float force, engine::Vector3 explosionPoint) const;
  void Explode(engine::Vector3 hitPoint, float damage);
  virtual void Dead();
  void DestroyObj() override;
  void CreateBonus();
  void PushArrow(BaseArrow* arrow) override;

  // Hit tests (x-y plane; the standard body box x +- Radius, y .. y + Height).
  bool IsCollided(engine::Vector2 startPoint, engine::Vector2 endPoint) override;
  bool IsCollided(engine::Vector2 startPoint, engine::Vector2 endPoint, bool& shootShield) override;
  bool IsCollided(engine::Vector2 startPoint, engine::Vector2 endPoint, float radius, float minx, float miny,
                  float maxx, float maxy) override;
  using AttackableObject::IsCollided;
  bool IsStrook(engine::Vector3 startPoint, engine::Vector3 endPoint, float riderRadius, float riderHeight);
  bool IsGrounded() override;
  static bool IsCollided(Actor* actor1, Actor* actor2);

  // Scripted stage events the unit base answers itself.
  void CustomEvents_BeginTalk(const std::string& text) override;
  void CustomEvents_EndTalk() override;
  void CustomEvents_Attribute(int effectid, int attributeid, int lv) override;

  void Awake() override;
  void Update() override { UpdateBuff(); }
  void VisitFields(engine::FieldVisitor& v) override;

  Actor() = default;
  // A copy (an instantiated template) takes the template values, not the battle state.
  Actor(const Actor& o);

 protected:
  // Every object whose Actor is a child of this one (the units a structure carries).
  std::vector<Actor*> ChildActors() const;

 private:
  engine::Renderable* meshRenderer = nullptr;
  bool triedRenderer = false;
};
