#pragma once
// The base of everything that can be hit: units, structures, flyers, the soul and the aircraft.
// It holds the object's battle id, size, hit points and camp, the buffs it carries, and the
// operations through which damage, healing and the scripted stage events reach it.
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
class StageManager;

class AttackableObject : public engine::Behaviour {
 public:
  using EventCallback = std::function<void()>;

  // The battle's id counter: each newly initialised object takes its value; the driver sets it
  // back to 0 at battle start.
  static inline uint32_t seed = 0;

  uint32_t id = 0;
  bool dead = false;
  Side side = Side::Neutral;
  bool IsInit = false;
  // The object's box: x - Radius .. x + Radius, y .. y + Height around its position.
  float Width = 0, Height = 0, Depth = 0, Radius = 0;
  float maxHp = 0, currentHp = 0, armor = 0, weight = 0;
  std::vector<std::shared_ptr<Buff>> buffs;

  uint32_t Id() const { return id; }
  engine::Vector3 position() const;
  // Takes the next id of the battle when the object has none yet.
  void TakeNewId();

  // The facing: 1 looks right (the scroll direction), -1 left.
  virtual int GetDirection() const { return -1; }
  // Removes the object from the battle (the sweep behind the camera calls it).
  virtual void DestroyObj() {}
  virtual Actor* AsActor() { return nullptr; }

  virtual void ApplyDamage(uint32_t damage, AttackableObject* source, float _force);
  virtual void ApplyArrowDamage(uint32_t damage, AttackableObject* source, float _force);
  virtual void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source);
  // Whether the segment from a to b touches the object's box.
  virtual bool IsCollided(engine::Vector3 a, engine::Vector3 b);
  virtual void Rescure(float value);
  // Meets the buff with a held one of the same type by its repetition pattern.
  virtual void GetBuff(std::shared_ptr<Buff> buff);
  // Ticks the held buffs; those whose time is up leave.
  void UpdateBuffs(float dt);
  void ClearBuffs();
  bool IsInvincible() const;

  // Scripted stage events. The base takes part in none of them; a move or removal it cannot
  // carry out reports at once, so an event list never waits for a report that cannot come.
  virtual void CustomEvents_Begin() {}
  virtual void CustomEvents_End() {}
  virtual void CustomEvents_Move(float x, float y, EventCallback callback);
  virtual void CustomEvents_Dead(EventCallback callback);
  virtual void CustomEvents_BeginTalk(const std::string& speakContent) { (void)speakContent; }
  virtual void CustomEvents_EndTalk() {}
  virtual void CustomEvents_Attribute(int _effectid, int _attributeid, int _lv) { (void)_effectid, (void)_attributeid, (void)_lv; }

 protected:
  AttackableObject() = default;
  bool hasId = false;
  AttackableObject(const AttackableObject& o);
};
