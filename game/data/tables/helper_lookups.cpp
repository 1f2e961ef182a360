// Helper's lookups in the design tables: unit prices, unlock stages, training costs.
#include <string>

#include "engine/core/log.h"
#include "game/core/helper.h"
#include "game/data/tables/config_tables.h"

namespace {

using Growth = ConfigData::角色成长Data;

// The price factor of character cfgId times the growth multiplier of level lv that pick chooses,
// both cells turned into amounts first; "0" when either row is missing.
template <class Pick>
std::string ActorPrice(int cfgId, int lv, Pick pick) {
  const Growth* growth = ConfigTables::角色成长::Items.Find(lv);
  if (growth == nullptr) {
    engine::Log::Error("角色成长配置表中找不到id = " + std::to_string(lv));
    return "0";
  }
  const ConfigData::角色Data* character = ConfigTables::角色::Items.Find(cfgId);
  if (character == nullptr) {
    engine::Log::Error("角色id错误, 配置表中找不到id = " + std::to_string(cfgId) + " 的角色");
    return "0";
  }
  return Helper::Mutiply(Helper::Reverse(pick(*growth)), Helper::Reverse(character->价格));
}

}  // namespace

std::string Helper::GetActorBuyPrice(int cfgId, int lv) {
  return ActorPrice(cfgId, lv, [](const Growth& row) -> const std::string& { return row.购买倍率; });
}

std::string Helper::GetActorSellPrice(int cfgId, int lv) {
  return ActorPrice(cfgId, lv, [](const Growth& row) -> const std::string& { return row.回收倍率; });
}

int Helper::GetUnlockLevel(int actorId) {
  for (const ConfigData::关卡Data& stage : ConfigTables::关卡::Items) {
    if (stage.新兵种 == actorId) return stage.关卡;
  }
  return -1;
}

int64_t Helper::GetEffectUpgradeCost(int currentLv, int /*index*/) {
  return static_cast<int64_t>(ConfigTables::训练营消耗::Items.Count()) <= currentLv ? -1 : 0;
}
