#pragma once
// Timed effects held by anything that can be hit. A buff is always made by Buff::CreateBuff and
// given with AttackableObject::GetBuff, which decides how it meets a held buff of the same type.
#include <memory>

class AttackableObject;

enum class BuffTypes { Unknown = 0, Invincible = 1, IncreaseForce = 2, IncreaseAgility = 3, DecreaseAgility = 4, Recure = 5, MoraleUp = 6, Recover = 7 };
enum class HandleRepetitionPatterns { Refresh = 0, Replace = 1, Additive = 2, Overlying = 3 };
// Whom a crate's buff reaches.
enum class BuffTargets { Player = 0, SingleSoldier = 1, GroupSoldiers = 2, AllSoldiers = 3, PlayerAndSoldiers = 4, Enemies = 5 };

class Buff {
 public:
  virtual ~Buff() = default;

  // A new buff of the class for the type; a type without a class of its own (Unknown included)
  // gives a plain buff of type Unknown that replaces a held one.
  static std::shared_ptr<Buff> CreateBuff(BuffTypes type, HandleRepetitionPatterns pattern, float duration, float value);

  // Whether the buff stays with its new owner (base rule: it lasts longer than 0 s).
  virtual bool Accept(AttackableObject* owner);
  // One step of `dt` seconds; false once the buff's time is up.
  virtual bool Tick(float dt);
  // The buff leaves its owner.
  virtual void Remove() {}

  BuffTypes type = BuffTypes::Unknown;
  HandleRepetitionPatterns pattern = HandleRepetitionPatterns::Replace;
  float duration = 0;
  float remainingTime = 0;
  float value = 0;
  AttackableObject* owner = nullptr;
};
