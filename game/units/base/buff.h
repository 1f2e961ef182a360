#pragma once
// Timed effects held by anything that can be hit: invincibility, more force, more or less
// agility, a heal, a morale boost and healing over time. A buff is always made by
// Buff::CreateBuff and given with AttackableObject::GetBuff, which decides by the new buff's
// repetition pattern how it meets a held buff of the same type.
#include <memory>

class AttackableObject;
namespace engine {
class Renderable;
}

enum class BuffTypes { Unknown = 0, Invincible = 1, IncreaseForce = 2, IncreaseAgility = 3, DecreaseAgility = 4, Recure = 5, MoraleUp = 6, Recover = 7 };
enum class HandleRepetitionPatterns { Refresh = 0, Replace = 1, Additive = 2, Overlying = 3 };
// Whom a crate's buff reaches.
enum class BuffTargets { Player = 0, SingleSoldier = 1, GroupSoldiers = 2, AllSoldiers = 3, PlayerAndSoldiers = 4, Enemies = 5 };

class Buff {
 public:
  Buff(BuffTypes type, HandleRepetitionPatterns pattern, float duration, float value)
      : type(type), duration(duration), value(value), handleRepetitionPattern(pattern) {}
  virtual ~Buff() = default;

  // The buff of the class for the type; a type without a class of its own (Unknown included)
  // gives an inert buff of type Unknown that replaces a held one.
  static std::shared_ptr<Buff> CreateBuff(BuffTypes type, HandleRepetitionPatterns pattern, float duration, float value);

  // Takes the holder and starts the clock; true when the buff stays (it lasts longer than 0 s).
  virtual bool Gotten(AttackableObject* owner);
  // One frame of `dt` scaled seconds; true once the buff has expired.
  virtual bool Update(float dt);
  // The buff leaves its holder.
  virtual void Leave() {}

  BuffTypes Type() const { return type; }
  float Duration() const { return duration; }
  float Value() const { return value; }
  AttackableObject* Owner() const { return owner; }
  HandleRepetitionPatterns HandleRepetitionPattern() const { return handleRepetitionPattern; }
  float Remaining() const { return remaining; }
  void Remaining(float seconds) { remaining = seconds; }

 protected:
  BuffTypes type;
  float duration;
  float remaining = 0;
  float value;
  AttackableObject* owner = nullptr;
  HandleRepetitionPatterns handleRepetitionPattern;
};

// Gold tint that blinks while the holder takes no damage.
class InvincibleBuff : public Buff {
 public:
  static constexpr float kTint[3] = {0.93f, 0.82f, 0.15f};
  InvincibleBuff(HandleRepetitionPatterns pattern, float duration) : Buff(BuffTypes::Invincible, pattern, duration, 0) {}
  bool Gotten(AttackableObject* owner) override;
  bool Update(float dt) override;
  void Leave() override;
  float CurrentPhase() const { return currentPhase; }

 private:
  void Tint();
  float currentPhase = 0.6f;
  float currentDelta = -1;
  engine::Renderable* meshRenderer = nullptr;
};

class IncreaseForceBuff : public Buff {
 public:
  IncreaseForceBuff(HandleRepetitionPatterns pattern, float duration, float value) : Buff(BuffTypes::IncreaseForce, pattern, duration, value) {}
  bool Gotten(AttackableObject* owner) override;
  void Leave() override;
};

class IncreaseAgilityBuff : public Buff {
 public:
  IncreaseAgilityBuff(HandleRepetitionPatterns pattern, float duration, float value) : Buff(BuffTypes::IncreaseAgility, pattern, duration, value) {}
  bool Gotten(AttackableObject* owner) override;
  void Leave() override;
};

class DecreaseAgilityBuff : public Buff {
 public:
  DecreaseAgilityBuff(HandleRepetitionPatterns pattern, float duration, float value) : Buff(BuffTypes::DecreaseAgility, pattern, duration, value) {}
  bool Gotten(AttackableObject* owner) override;
  void Leave() override;
};

// A heal at once; never kept.
class RecureBuff : public Buff {
 public:
  RecureBuff(HandleRepetitionPatterns pattern, float value) : Buff(BuffTypes::Recure, pattern, 0, value) {}
  bool Gotten(AttackableObject* owner) override;
};

// Raises a unit's attack multiplier while held; the aircraft refuses it.
class MoraleUpBuff : public Buff {
 public:
  MoraleUpBuff(HandleRepetitionPatterns pattern, float duration, float value) : Buff(BuffTypes::MoraleUp, pattern, duration, value) {}
  bool Gotten(AttackableObject* owner) override;
  void Leave() override;
};

// Heals `value` percent of the holder's maximum over its duration, one step a second.
class RecoverBuff : public Buff {
 public:
  RecoverBuff(HandleRepetitionPatterns pattern, float duration, float value) : Buff(BuffTypes::Recover, pattern, duration, value) {}
  bool Gotten(AttackableObject* owner) override;
  bool Update(float dt) override;

 private:
  void Step();
  float recoveryPerSecond = 1;
  double lastTime = 0;
  float recovery = 0;
  float totalRecovery = 0;
};
