#include "game/ui/battle/summon_actor_manager.h"

// stand-in: the roster's soldiers join with the units; until then the gauge only fills.
void SummonActorManager::AddSummonValue(int _value) {
  gauge += _value;
  if (engine::Image* bar = m_Bar.Get()) bar->fillAmount = engine::Mathf::Clamp01(static_cast<float>(gauge % 100) / 100.0f);
}
