/*
 * Turns rows of the two event tables into BlockEvent records. A list id leads to a cell of event
 * ids, each id leads to an event row, and the row's kind picks the parser that splits and checks
 * its parameters. Parsers hand their failure text up to FromRow, which logs it with the row id.
 * Results are all or nothing: one bad event makes the whole list null, so a caller must test the
 * pointer before use.
 */
#include "game/stage/block_event.h"

#include <string_view>

#include "engine/core/log.h"
#include "game/data/tables/cells.h"
#include "game/data/tables/config_tables.h"

using ConfigTables::Cells::ParseFloat;
using ConfigTables::Cells::ParseInt;
using ConfigTables::Cells::Split;
using EventTypes = BlockEvent::EventTypes;
using EventTargets = BlockEvent::EventTargets;

BlockEvent::BlockEvent(EventTargets target, std::vector<int> ids, int num, float minx, float maxx)
    : type(EventTypes::选中), target(target), targetIds(std::move(ids)), targetNum(num), rangeMinX(minx), rangeMaxX(maxx) {}
// Takes the move type last, while the table row gives it first, so ParseMove reorders the values
// when it calls this.
BlockEvent::BlockEvent(float offsetX, float offsetY, int offsetType)
    : type(EventTypes::移动), offsetType(offsetType), offsetX(offsetX), offsetY(offsetY) {}
BlockEvent::BlockEvent(float waitTime, std::string content)
    : type(EventTypes::对话), waitTime(waitTime), speakContent(std::move(content)) {}
// The only constructor with data that takes the kind from outside, because 设置变量 and 生成角色 both
// carry a key and a number.
BlockEvent::BlockEvent(EventTypes type, std::string key, int value)
    : type(type), variableKey(std::move(key)), variableValue(value) {}
BlockEvent::BlockEvent(float waitTime, int effectId, int attributeId, int lv)
    : type(EventTypes::特殊效果), waitTime(waitTime), effectId(effectId), attributeId(attributeId), effectLv(lv) {}
// Leaves every field at its header default, and the default kind is 删除角色, so an empty record is a
// remove event.
BlockEvent::BlockEvent() = default;

const char* BlockEvent::TypeName(EventTypes type) {
  switch (type) {
    case EventTypes::选中: return "选中";
    case EventTypes::对话: return "对话";
    case EventTypes::移动: return "移动";
    case EventTypes::特殊效果: return "特殊效果";
    case EventTypes::设置变量: return "设置变量";
    case EventTypes::生成角色: return "生成角色";
    case EventTypes::删除角色: return "删除角色";
    default: return "OVERFLOW";
  }
}

std::shared_ptr<std::vector<BlockEvent>> BlockEvent::CreateEventsList(int _cfgId) {
  const ConfigData::事件列表Data* row = ConfigTables::事件列表::Items.Find(_cfgId);
  const std::string id = std::to_string(_cfgId);
  if (!row) {
    engine::Log::Error("事件列表中找不到事件组 id = " + id);
    return nullptr;
  }
  return FromListCell(_cfgId, row->事件列表);
}

std::shared_ptr<std::vector<BlockEvent>> BlockEvent::FromListCell(int listId, const std::string& cell) {
  const std::string id = std::to_string(listId);
  // A cell holding just "0" counts as having no events, and it gives null rather than an empty
  // list.
  if (cell.empty() || cell == "0") {
    engine::Log::Error("事件列表中事件为空 id = " + id);
    return nullptr;
  }
  auto list = std::make_shared<std::vector<BlockEvent>>();
  for (std::string_view piece : Split(cell, ';')) {
    int eventId = 0;
    if (!ParseInt(piece, eventId)) {
      engine::Log::Error("事件列表中事件无法解析, 事件组id = " + id + ", 无法解析id = " + std::string(piece));
      return nullptr;
    }
    std::unique_ptr<BlockEvent> event = CreateEvent(eventId);
    if (!event) {
      // CreateEvent has already logged the cause; this line adds which list the bad event belongs
      // to.
      engine::Log::Info("事件对象生成错误, 事件组id = " + id + ", 事件id = " + std::to_string(eventId));
      return nullptr;
    }
    // Records are stored by value in the order of the cell.
    list->push_back(std::move(*event));
  }
  return list;
}

namespace {

// The ','-list of character ids of a 选中 row; false when any piece (an empty one too) is no integer.
bool ParseIds(std::string_view cell, std::vector<int>& ids) {
  for (std::string_view piece : Split(cell, ',')) {
    int v = 0;
    if (!ParseInt(piece, v)) return false;
    // Ids read before a bad piece stay in the vector on failure; ParseSelect then returns without
    // using them.
    ids.push_back(v);
  }
  return true;
}

using Pieces = std::vector<std::string_view>;

// Each parser returns the failure text (empty on success) and fills `out`.
std::string ParseSelect(const Pieces& p, std::unique_ptr<BlockEvent>& out) {
  // The pieces are target, ids, number, lowest x, highest x. For example "2;101,102;3;-10;25.5"
  // selects from 己方 with ids 101 and 102, number 3, and range -10 to 25.5.
  if (p.size() != 5) return "选中事件参数数量不等于 5, id = ";
  int target = 0, num = 0;
  float minx = 0, maxx = 0;
  std::vector<int> ids;
  if (!ParseInt(p[0], target)) return "选中事件目标类型错误, id = ";
  // Checked before the cast, so the enum never holds an unnamed value; 4 (中立方) is the last one
  // accepted and 5 (OVERFLOW) is refused.
  if (target < 0 || target > 4) return "选中事件目标类型参数错误, id = ";
  if (!ParseIds(p[1], ids)) return "选中事件目标id列表中有错误, id = ";
  if (!ParseInt(p[2], num)) return "选中事件目标数量类型错误, id = ";
  if (!ParseFloat(p[3], minx)) return "选中事件目标范围最小值类型错误, id = ";
  if (!ParseFloat(p[4], maxx)) return "选中事件目标范围最大值类型错误, id = ";
  out = std::make_unique<BlockEvent>(static_cast<EventTargets>(target), std::move(ids), num, minx, maxx);
  return {};
}

// For example "1;-5;0" gives move type 1 with offsets x -5 and y 0. The type is not range-checked
// here, so any integer passes.
std::string ParseMove(const Pieces& p, std::unique_ptr<BlockEvent>& out) {
  if (p.size() != 3) return "移动事件参数数量不等于 3, id = ";
  int offsetType = 0;
  float x = 0, y = 0;
  if (!ParseInt(p[0], offsetType)) return "移动事件 移动方式 类型错误, id = ";
  if (!ParseFloat(p[1], x)) return "移动事件 x轴偏移量 类型错误, id = ";
  if (!ParseFloat(p[2], y)) return "移动事件 y轴偏移量 类型错误, id = ";
  out = std::make_unique<BlockEvent>(x, y, offsetType);
  return {};
}

// The level is the attribute id read a second time: the row has no third piece for it.
std::string ParseEffect(const Pieces& p, float wait, std::unique_ptr<BlockEvent>& out) {
  // Only two pieces are expected because the wait time comes from the row's own column, passed in
  // by FromRow.
  if (p.size() != 2) return "特殊效果事件参数数量不等于 2, id = ";
  int effect = 0, attribute = 0, lv = 0;
  if (!ParseInt(p[0], effect)) return "特殊效果事件效果id错误, id = ";
  if (!ParseInt(p[1], attribute)) return "特殊效果事件属性id错误, id = ";
  if (!ParseInt(p[1], lv)) return "特殊效果等级错误, id = ";
  out = std::make_unique<BlockEvent>(wait, effect, attribute, lv);
  return {};
}

// Serves two kinds with the same layout, key then number; the kind changes just the failure text
// and the stored type. The key is taken as it stands, with no check.
std::string ParseVariable(const Pieces& p, EventTypes type, std::unique_ptr<BlockEvent>& out) {
  const bool set = type == EventTypes::设置变量;
  if (p.size() != 2) return set ? "设置变量事件参数数量不等于 2, id = " : "生成角色事件参数数量不等于 2, id = ";
  int value = 0;
  if (!ParseInt(p[1], value)) return set ? "设置变量参数值类型错误, id = " : "生成角色参数值类型错误, id = ";
  out = std::make_unique<BlockEvent>(type, std::string(p[0]), value);
  return {};
}

}  // namespace

std::unique_ptr<BlockEvent> BlockEvent::CreateEvent(int _cfgId) {
  const ConfigData::事件Data* row = ConfigTables::事件::Items.Find(_cfgId);
  if (!row) {
    engine::Log::Error("找不到 id = " + std::to_string(_cfgId) + " 对应的事件");
    return nullptr;
  }
  return FromRow(*row);
}

std::unique_ptr<BlockEvent> BlockEvent::FromRow(const ConfigData::事件Data& data) {
  const ConfigData::事件Data* row = &data;
  const std::string id = std::to_string(row->ID);
  // Guards the cast below: 0 to 6 are real kinds, and 7 (OVERFLOW) is refused like any other
  // number outside them.
  if (row->事件 < 0 || row->事件 > 6) {
    engine::Log::Error("无法解析事件类型, id = " + id + ", 事件类型 = " + std::to_string(row->事件));
    return nullptr;
  }
  const auto type = static_cast<EventTypes>(row->事件);
  const Pieces pieces = Split(row->参数, ';');
  std::unique_ptr<BlockEvent> out;
  std::string failure;
  switch (type) {
    case EventTypes::选中: failure = ParseSelect(pieces, out); break;
    // Speech takes the raw cell instead of the split pieces, so a ';' within the spoken text
    // survives.
    case EventTypes::对话: out = std::make_unique<BlockEvent>(static_cast<float>(row->等待时间), row->参数); break;
    case EventTypes::移动: failure = ParseMove(pieces, out); break;
    case EventTypes::特殊效果: failure = ParseEffect(pieces, static_cast<float>(row->等待时间), out); break;
    case EventTypes::设置变量:
    case EventTypes::生成角色: failure = ParseVariable(pieces, type, out); break;
    // After the range check only 删除角色 reaches this case; its parameters are ignored.
    default: out = std::make_unique<BlockEvent>(); break;
  }
  if (!failure.empty()) {
    // The parsers' texts end in "id = ", so the id must follow directly.
    engine::Log::Error(failure + id + ", params = " + row->参数);
    return nullptr;
  }
  return out;
}
