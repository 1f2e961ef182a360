#pragma once
// The base of everything that can be hit: units, structures, flyers, the soul and the aircraft.
// It holds the object's battle id, size, hit points, armour, weight and camp, the buffs it
// carries, and the operations through which projectiles, blows, explosions, crates and the
// scripted stage events reach it without knowing its class. Almost all of them do nothing here;
// each kind of object overrides what it takes part in.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/units/base/buff.h"
#include "game/units/base/side.h"

class Actor;
class BaseArrow;
class BuffIcon;
class BattleWorld;
namespace engine {
class Transform;
}

// Knock-back of a unit hit hard enough: a signed force (+ pushes towards +x) and the launch angle
// in radians from +x, counter-clockwise.
struct GotHitData {
  float force = 0;
  float radian = 0;
};

// The push of a floating enemy when hit: a unit direction and the distance still to go.
struct GotHitShiftInfo {
  engine::Vector3 direction{};
  float magnitude = 0;
};

class AttackableObject : public engine::Behaviour {
 public:
  using EventCallback = std::function<void()>;

  // The battle's id counter: each newly initialised object takes its value; the driver sets it
  // back to 0 at battle start.
  static inline uint32_t seed = 0;

  uint32_t id = 0;
  // The object's box: x - Radius .. x + Radius, y .. y + Height around its position.
  float Width = 0, Height = 0, Depth = 0, Radius = 0;
  float maxHp = 0, currentHp = 0, armor = 0, weight = 300;
  Side side = Side::Neutral;
  bool IsInit = false;
  bool dead = false;
  bool invincible = false;
  std::vector<std::shared_ptr<Buff>> buffs;

  uint32_t Id() const { return id; }
  float Hp() const { return maxHp; }
  float CurrentHp() const { return currentHp; }
  // Stored within [0, Hp].
  void SetCurrentHp(float value);
  float Armor() const { return armor; }
  float Weight() const { return weight; }
  Side GetSide() const { return side; }
  engine::Vector3 position() const;

  void InitAttackableObject(float width, float height, float depth, Side side);
  void InitActorProperties(float hp, float armor, float weight);
  void InitUniqueId();
  // Takes the next id of the battle when the object has none yet (as InitAttackableObject does).
  void TakeNewId() {
    if (id == 0) id = seed++;
  }
  // A new maximum; with changeCurrent the current hit points move by as much (never to 0 or
  // below), otherwise they are only lowered to the new maximum.
  void ChangeHp(float hp, bool changeCurrent);
  void ChangeArmor(float value) { armor = value; }
  void ChangeWeight(float value) { weight = value; }
  // Advances the held buffs by this frame; those whose time is up leave.
  void UpdateBuff();
  void UpdateBuffs(float dt);
  void ClearBuffs();
  bool IsInvincible() const { return invincible; }

  virtual Actor* AsActor() { return nullptr; }

  virtual void GetBuff(std::shared_ptr<Buff> buff);
  virtual void AddForce(float value) { (void)value; }
  virtual void AddAgility(float value) { (void)value; }
  virtual void Rescure(float value);
  virtual void Rescure();
  virtual void BecomeInvincible() { invincible = true; }
  virtual void BecomeVincible() { invincible = false; }
  virtual void ApplyDamage(uint32_t damage, AttackableObject* source, float _force);
  // A projectile's hit: start and end are its positions before and after the step that hit.
  virtual void ApplyArrowDamage(uint32_t damage, float force, engine::Vector3 startPoint, engine::Vector3 endPoint,
                                engine::Transform* arrowTransform, bool shootShield, AttackableObject* source);
  // The short form the projectiles of the first battle build still call.
  virtual void ApplyArrowDamage(uint32_t damage, AttackableObject* source, float _force);
  virtual void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source);
  // Whether the step from start to end touches the object.
  virtual bool IsCollided(engine::Vector2 startPoint, engine::Vector2 endPoint);
  // The same; shootShield tells that a shield took the hit.
  virtual bool IsCollided(engine::Vector2 startPoint, engine::Vector2 endPoint, bool& shootShield);
  // A round body of `planeRadius` moving from start to end, its sweep inside the box.
  virtual bool IsCollided(engine::Vector2 startPoint, engine::Vector2 endPoint, float planeRadius, float minx,
                          float miny, float maxx, float maxy);
  // The x-y form of the segment test (z ignored).
  virtual bool IsCollided(engine::Vector3 a, engine::Vector3 b);
  virtual void DestroyObj() {}
  virtual bool IsGrounded() { return false; }
  virtual void PushArrow(BaseArrow* arrow) { (void)arrow; }
  virtual void PushBuffImg(BuffIcon* buffImg) { (void)buffImg; }
  virtual void TargetDead(AttackableObject* target) { (void)target; }
  virtual void GotHitTarget(AttackableObject* target) { (void)target; }
  // The facing: 1 looks right (the scroll direction), -1 left.
  virtual int GetDirection() const { return 1; }

  // Scripted stage events. The base takes part in none of them; a move or removal it cannot
  // carry out reports at once, so an event list never waits for a report that cannot come.
  virtual void CustomEvents_Begin() {}
  virtual void CustomEvents_End() {}
  virtual void CustomEvents_Move(float x, float y, EventCallback callback);
  virtual void CustomEvents_BeginTalk(const std::string& speakContent) { (void)speakContent; }
  virtual void CustomEvents_EndTalk() {}
  virtual void CustomEvents_Attribute(int _effectid, int _attributeid, int _lv) { (void)_effectid, (void)_attributeid, (void)_lv; }
  virtual void CustomEvents_Dead(EventCallback callback);
  virtual int GetConfigID() const { return 0; }

 protected:
  AttackableObject() = default;
  // A copy (an instantiated template) takes the sizes and values, not the battle state.
  AttackableObject(const AttackableObject& o);
};
