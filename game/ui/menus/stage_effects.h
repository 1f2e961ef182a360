#pragma once
// The stage table's effect list ("#"-separated entries "effect id,level", or "0" for none) and
// enemy list (";"-separated character ids, or "0"), read the way the stage card shows them.
// An effect applies to an enemy when the effect table's 适用角色 text is the enemy id as text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/tables/config_data.h"

namespace stage_effects {

// A whole decimal integer (an optional '-' and digits only), or none.
std::optional<int> ParseInt(std::string_view text);

struct Entry {
  std::string idText, levelText;  // as written
};
// The entries of an effect list; empty for "0".
std::vector<Entry> Entries(const std::string& effects);

// The enemy ids of a stage row; none when one entry is not an integer (the list is refused
// whole), empty for "0".
std::optional<std::vector<int>> EnemyIds(const ConfigData::关卡Data& stage);

// The summed level of the stage's effects that strengthen `enemyId`. A malformed entry logs the
// stage table's message: an effect id that is no integer or not in the effect table gives 0 for
// the whole sum, a level that is no integer adds 0.
int AttributeCount(int enemyId, const ConfigData::关卡Data& stage);

// The stage's effects that apply to `enemyId`, in list order (entries that cannot be read are
// logged and skipped).
struct Applied {
  const ConfigData::特效Data* effect = nullptr;
  std::string levelText;
  int level = 0;  // 0 when the level text is no integer
};
std::vector<Applied> AppliedTo(int enemyId, const ConfigData::关卡Data& stage);

}  // namespace stage_effects
