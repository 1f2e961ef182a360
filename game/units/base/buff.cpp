#include "game/units/base/buff.h"

std::shared_ptr<Buff> Buff::CreateBuff(BuffTypes type, HandleRepetitionPatterns pattern, float duration, float value) {
  // stand-in: the buff classes of each type come with the units; until then every known type is a
  // plain timed buff that carries its value, and an unknown one replaces a held one.
  auto buff = std::make_shared<Buff>();
  const bool known = type >= BuffTypes::Invincible && type <= BuffTypes::Recover;
  buff->type = known ? type : BuffTypes::Unknown;
  buff->pattern = known ? pattern : HandleRepetitionPatterns::Replace;
  buff->duration = duration;
  buff->remainingTime = duration;
  buff->value = type == BuffTypes::Invincible ? 0 : value;
  return buff;
}

bool Buff::Accept(AttackableObject* newOwner) {
  if (duration <= 0) return false;
  owner = newOwner;
  return true;
}

bool Buff::Tick(float dt) {
  remainingTime -= dt;
  return remainingTime > 0;
}
