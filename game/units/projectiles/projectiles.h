#pragma once
// The units' projectiles that the object pool hands out and takes back. The arrow, the javelin
// troll's spear, the ogre's batted stone and the troll wizard's bolt are the one pooled machine
// of projectile_kit.h with their own rules; the ogre wizard's seismic wave runs along the ground
// on a machine of its own. Each is free for reuse once it is Unused.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/stage/effect.h"
#include "game/units/projectiles/projectile_kit.h"

class Actor;
class BattleWorld;

class Arrow : public engine::ComponentOf<Arrow, BaseArrow> {
 public:
  static constexpr const char* kTypeName = "Arrow";
  enum class ArrowStates { Shooting = 0, Hitting = 1, Unused = 2 };
  ArrowStates States() const { return static_cast<ArrowStates>(CurrentState()); }

 protected:
  const ProjectileRules& Rules() const override;
};

// The spear may cripple what it hits (an agility loss) and finish a victim left below 30 %.
class TrollJavelinSpear : public engine::ComponentOf<TrollJavelinSpear, BaseArrow> {
 public:
  static constexpr const char* kTypeName = "TrollJavelinSpear";
  enum class SpearStates { Shooting = 0, Hitting = 1, Unused = 2 };
  SpearStates States() const { return static_cast<SpearStates>(CurrentState()); }

  void DiffAgility(AttackableObject* target);
  void KillEnemy(AttackableObject* target);

 protected:
  const ProjectileRules& Rules() const override;
  void BeforeStrike(AttackableObject* victim) override { DiffAgility(victim); }
  void AfterStrike(AttackableObject* victim) override { KillEnemy(victim); }
};

// Batted at the aircraft: flies through whatever it strikes, each once.
class Stone : public engine::ComponentOf<Stone, BaseArrow> {
 public:
  static constexpr const char* kTypeName = "Stone";
  enum class StoneStates { Shooting = 0, Hitting = 1, Unused = 2 };
  StoneStates States() const { return static_cast<StoneStates>(CurrentState()); }

 protected:
  const ProjectileRules& Rules() const override;
};

// Flies straight with its fire turned to the heading and stops at the first thing it strikes.
class TrollWizardBullet : public engine::ComponentOf<TrollWizardBullet, BaseArrow> {
 public:
  static constexpr const char* kTypeName = "TrollWizardBullet";
  enum class WizardBulletStates { Shooting = 0, Hitting = 1, Unused = 2 };
  WizardBulletStates States() const { return static_cast<WizardBulletStates>(CurrentState()); }

  engine::Ref<engine::GameObject> m_FireObj;  // the burning particles carried in flight
  engine::Ref<Effect> m_HitEffect;            // its own impact

  TrollWizardBullet() = default;
  TrollWizardBullet(const TrollWizardBullet& o);
  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  const ProjectileRules& Rules() const override;
  void OnShootingEnter() override;
  void OnHittingEnter() override;

 private:
  bool isShowHitEffect = false;
};

class SeismicWave : public engine::ComponentOf<SeismicWave> {
 public:
  static constexpr const char* kTypeName = "SeismicWave";
  enum class SeismicWaveStates { Waving = 0, Unused = 1 };
  enum class Direction { Right = 0, Left = 1 };

  int m_LayerMask = engine::Layers::MaskOf(engine::Layers::kGround);
  float m_Speed = 50;
  float m_Height = 1;

  // Strength: 1000 plus the extra, 30 lost per unit struck; below 100 each strike may end it.
  int maxHp = 1000, dekayValue = 30, currHp = 0;
  float totalDistance = 350, moveDistance = 0;
  std::vector<uint32_t> collidedIds;

  void Initialize(int _damage, float _force, int _addHpValue, engine::Vector3 _position, Direction _direction,
                  BattleWorld* _stageManager, Actor* _owner);
  void Reuse(int _damage, float _force, int _addHpValue, engine::Vector3 _position, Direction _direction, Actor* _owner);
  void ChangeStatus(SeismicWaveStates s);
  SeismicWaveStates States() const { return states; }
  Direction MoveDirection() const { return direction; }
  Actor* Owner() const;
  BattleWorld* GetStageManager() const { return stageManager; }
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Wave();
  // Answers false when the wave died out on this strike.
  bool StrikeUnit(AttackableObject* unit, engine::Vector3 from);

  BattleWorld* stageManager = nullptr;
  engine::Ref<Actor> owner;
  Side ownerSide = Side::Neutral;
  int damage = 0, addHpValue = 0;
  float force = 0;
  Direction direction = Direction::Right;
  SeismicWaveStates states = SeismicWaveStates::Unused;
};
