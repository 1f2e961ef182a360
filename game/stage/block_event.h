#pragma once
// One scripted event of a ground block, parsed once from the event tables when the block is set
// up. A list of them plays in the camera's Event state with time frozen: select units or the
// aircraft, let them speak, walk them somewhere, give them an effect, set a block variable, let
// story spawners deliver, remove units. Each record uses the fields of its kind only.
#include <memory>
#include <string>
#include <vector>

#include "game/data/tables/config_data.h"

class BlockEvent {
 public:
  enum class EventTypes { 选中 = 0, 对话 = 1, 移动 = 2, 特殊效果 = 3, 设置变量 = 4, 生成角色 = 5, 删除角色 = 6, OVERFLOW = 7 };
  enum class EventTargets { 飞机 = 0, 全部 = 1, 己方 = 2, 敌方 = 3, 中立方 = 4, OVERFLOW = 5 };

  // 选中
  BlockEvent(EventTargets target, std::vector<int> ids, int num, float minx, float maxx);
  // 移动
  BlockEvent(float offsetX, float offsetY, int offsetType);
  // 对话
  BlockEvent(float waitTime, std::string content);
  // 设置变量 or 生成角色
  BlockEvent(EventTypes type, std::string key, int value);
  // 特殊效果
  BlockEvent(float waitTime, int effectId, int attributeId, int lv);
  // 删除角色
  BlockEvent();

  EventTypes Type() const { return type; }
  float WaitTime() const { return waitTime; }
  EventTargets Target() const { return target; }
  const std::vector<int>& TargetIds() const { return targetIds; }
  int TargetNum() const { return targetNum; }
  float RangeMinX() const { return rangeMinX; }
  float RangeMaxX() const { return rangeMaxX; }
  const std::string& SpeakContent() const { return speakContent; }
  int OffsetType() const { return offsetType; }
  float OffsetX() const { return offsetX; }
  float OffsetY() const { return offsetY; }
  int EffectId() const { return effectId; }
  int AttributeId() const { return attributeId; }
  int EffectLv() const { return effectLv; }
  const std::string& VariableKey() const { return variableKey; }
  int VariableValue() const { return variableValue; }

  // The list of 事件列表 row `_cfgId`; none (logged) when the row or any of its events is bad.
  static std::shared_ptr<std::vector<BlockEvent>> CreateEventsList(int _cfgId);
  // Row `_cfgId` of 事件; none (logged) when it is missing or malformed.
  static std::unique_ptr<BlockEvent> CreateEvent(int _cfgId);
  // The same from a row or a list cell in hand (the tables' readers above look the row up).
  static std::unique_ptr<BlockEvent> FromRow(const ConfigData::事件Data& row);
  static std::shared_ptr<std::vector<BlockEvent>> FromListCell(int listId, const std::string& cell);
  static const char* TypeName(EventTypes type);

 private:
  EventTypes type = EventTypes::删除角色;
  float waitTime = 0;
  EventTargets target = EventTargets::飞机;
  std::vector<int> targetIds;
  int targetNum = 0;
  float rangeMinX = 0, rangeMaxX = 0;
  std::string speakContent;
  int offsetType = 0;
  float offsetX = 0, offsetY = 0;
  int effectId = 0, attributeId = 0, effectLv = 0;
  std::string variableKey;
  int variableValue = 0;
};

using BlockEventList = std::shared_ptr<std::vector<BlockEvent>>;
