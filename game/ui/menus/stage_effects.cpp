/*
 * Turns the text cells of a 关卡 row into ids, levels and effect rows. Entries and EnemyIds cut the
 * cells apart with Split, ParseInt accepts or refuses each number, and AttributeCount and
 * AppliedTo look the effects up and keep those meant for one enemy.
 */
#include "game/ui/menus/stage_effects.h"

#include <charconv>

#include "engine/core/log.h"
#include "game/data/tables/config_tables.h"

namespace stage_effects {
namespace {

// Keeps empty parts: "1;;2" gives "1", "" and "2", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

void LogBadStage(int stage) { engine::Log::Error("关卡配置表里特效信息配置不对，关卡ID:" + std::to_string(stage)); }
void LogMissingEffect(const std::string& id) { engine::Log::Error("特效配置表里没有这个ID:" + id); }

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first foreign character, so "12a" is refused by the end check; a
  // number too large for int is refused through ec.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::vector<Entry> Entries(const std::string& effects) {
  std::vector<Entry> out;
  if (effects == "0" || effects.empty()) return out;
  for (const std::string& part : Split(effects, '#')) {
    const size_t comma = part.find(',');
    // Only the first comma splits: "5,2,1" gives level text "2,1", which ParseInt later refuses.
    // Without a comma the level text is empty.
    out.push_back({part.substr(0, comma), comma == std::string::npos ? "" : part.substr(comma + 1)});
  }
  return out;
}

std::optional<std::vector<int>> EnemyIds(const ConfigData::关卡Data& stage) {
  std::vector<int> ids;
  // Only "0" means no enemies; an empty cell yields one empty part and is refused.
  if (stage.敌人兵种 == "0") return ids;
  for (const std::string& part : Split(stage.敌人兵种, ';')) {
    std::optional<int> id = ParseInt(part);
    if (!id) return std::nullopt;
    ids.push_back(*id);
  }
  return ids;
}

// Matching levels 5, "x" and 7 add up to 12. An unreadable or unknown id gives 0 even if the other
// entries are sound.
int AttributeCount(int enemyId, const ConfigData::关卡Data& stage) {
  int sum = 0;
  const std::string enemy = std::to_string(enemyId);
  for (const Entry& e : Entries(stage.特效)) {
    std::optional<int> id = ParseInt(e.idText);
    if (!id) {
      LogBadStage(stage.关卡);
      return 0;
    }
    const ConfigData::特效Data* effect = ConfigTables::特效::Items.Find(*id);
    if (!effect) {
      LogMissingEffect(e.idText);
      return 0;
    }
    if (effect->适用角色 != enemy) continue;
    std::optional<int> level = ParseInt(e.levelText);
    if (!level) LogBadStage(stage.关卡);
    sum += level.value_or(0);
  }
  return sum;
}

std::vector<Applied> AppliedTo(int enemyId, const ConfigData::关卡Data& stage) {
  std::vector<Applied> out;
  const std::string enemy = std::to_string(enemyId);
  for (const Entry& e : Entries(stage.特效)) {
    std::optional<int> id = ParseInt(e.idText);
    if (!id) {
      LogBadStage(stage.关卡);
      continue;
    }
    const ConfigData::特效Data* effect = ConfigTables::特效::Items.Find(*id);
    if (!effect) {
      LogMissingEffect(e.idText);
      continue;
    }
    if (effect->适用角色 != enemy) continue;
    std::optional<int> level = ParseInt(e.levelText);
    if (!level) LogBadStage(stage.关卡);
    // An unreadable level keeps its entry, with the raw text for display and 0 as the number. The
    // effect pointer refers to the table's own row.
    out.push_back({effect, e.levelText, level.value_or(0)});
  }
  return out;
}

}  // namespace stage_effects
