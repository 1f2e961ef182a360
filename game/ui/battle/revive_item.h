#pragma once
// The revive icon of a fallen roster soldier: its portrait with a cooldown fill; the pool reuses
// icons that are no longer in use.
#include "engine/scene/component.h"
#include "game/data/save/records.h"

class StageManager;

class ReviveItem : public engine::ComponentOf<ReviveItem> {
 public:
  static constexpr const char* kTypeName = "ReviveItem";

  bool IsUsed = false;

  void Init(StageManager* _stageManager, const PlayerDataClass::Actor& _actor);
  void Show(const PlayerDataClass::Actor& _actor);

 private:
  StageManager* stageManager = nullptr;
  PlayerDataClass::Actor actor;
};
