/*
 * Id checks query the design tables on every call, while the stage and unit level caps are
 * computed once from the tables' highest keys.
 */
#include "game/data/save/save_limits.h"

#include <algorithm>
#include <limits>

#include "game/core/cfg.h"
#include "game/data/tables/config_tables.h"

namespace PlayerDataClass::SaveLimits {
namespace {

template <class Table>
bool HasRow(const Table& table, int64_t id) {
  // Checked before the cast, since 4294967297 would narrow to 1 and pass as row 1.
  if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) return false;
  return table.ContainsKey(static_cast<int>(id));
}

template <class Table>
int LastKey(const Table& table) {
  // Takes the largest key whatever order the keys are in; an empty table gives 0.
  const auto& keys = table.Keys();
  return keys.empty() ? 0 : *std::max_element(keys.begin(), keys.end());
}

}  // namespace

bool IsCharacter(int64_t id) { return HasRow(ConfigTables::角色::Items, id); }
bool IsEffect(int64_t id) { return HasRow(ConfigTables::特效::Items, id); }
bool IsAircraft(int64_t id) { return HasRow(ConfigTables::飞机::Items, id); }
bool IsWeapon(int64_t id) { return HasRow(ConfigTables::飞机武器::Items, id); }

int MaxStageLv() {
  // Fixed at the first call: if the table is still empty then, the cap stays 0.
  static const int last = LastKey(ConfigTables::关卡::Items);
  return last;
}
int MaxUnitLevel() {
  static const int last = LastKey(ConfigTables::角色成长::Items);
  return last;
}
// The upgrade table also holds a row far past the hangar's last level; the hangar's cap rules.
int MaxAircraftLevel() { return Cfg::PlaneMaxLevel; }
int MaxEffectLevel() { return Cfg::CharacterSkillMaxSkill; }

}  // namespace PlayerDataClass::SaveLimits
