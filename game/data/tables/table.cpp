/*
 * Logs a missing or a duplicate key with its table's name; neither function throws, so the lookup
 * or the table build goes on.
 */
#include "game/data/tables/table.h"

#include <string>

#include "engine/core/log.h"

namespace ConfigTables {

void ReportMissingKey(const char* table, int key) {
  engine::Log::Error(std::string(table) + "配置表中找不到id = " + std::to_string(key));
}

void ReportDuplicateKey(const char* table, int key) {
  engine::Log::Error(std::string(table) + "配置表中id重复, 后一行被忽略: id = " + std::to_string(key));
}

}  // namespace ConfigTables
