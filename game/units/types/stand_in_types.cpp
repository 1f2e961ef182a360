#include "game/units/types/stand_in_types.h"

#include <algorithm>
#include <cmath>

void StandInFighter::SetUpType() {
  m_AtkCD = TypeAttackCooldown();
  mDamageRadius = std::fabs(gameObject()->transform().localScale().x) * 8;
  // Bows, javelins and spells reach far; a melee stand-in must close in to land its blow.
  m_AtkRadius = std::min(m_AtkRadius, 8.0f);
}

void StandInFighter::Update() {
  if (!riding) {
    Warrior::Update();
    return;
  }
  UpdateBuff();
}

void StandInFighter::Release() {
  if (!riding) return;
  riding = false;
  gameObject()->transform().SetParent(nullptr, true);
  ChangeStatus(States::Jump);
}
