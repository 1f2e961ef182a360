// The Helper operations that work on the saved progress.
#include <algorithm>

#include "game/core/cfg.h"
#include "game/core/helper.h"
#include "game/data/save/player_data.h"

void Helper::EffectLvUp(int effectId, int addLv) {
  auto& levels = PlayerData::Training.EffectLevels;
  if (int32_t* level = levels.Find(effectId)) {
    *level = std::min(*level + addLv, Cfg::CharacterSkillMaxSkill);
  } else {
    levels.Set(effectId, addLv);
  }
}

int Helper::GetTotalTroopNum(bool /*includeReserve*/) {
  return static_cast<int>(PlayerData::Actors.Items.Count());
}
