#include "game/ui/battle/revive_item.h"

#include "engine/scene/game_object.h"

// stand-in: the portrait, cooldown fill and the soldier's return come with the battle interface.
void ReviveItem::Init(StageManager* _stageManager, const PlayerDataClass::Actor& _actor) {
  stageManager = _stageManager;
  Show(_actor);
}

void ReviveItem::Show(const PlayerDataClass::Actor& _actor) {
  actor = _actor;
  IsUsed = true;
  gameObject()->SetActive(true);
}
