#pragma once
// Small pieces the hangar, the shop and the timed offers share: the spending gate, the main
// menu's gold counter, and null-safe writes to scene objects that content may leave out.
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"

namespace menu_spending {

// True when `have` covers `price` and both are valid amounts; a damaged amount never lets a
// spending through (the comparison helpers log it).
bool CanSpend(const std::string& have, const std::string& price);
// Takes `price` from the account's gold when the gate allows it; false, with nothing changed,
// otherwise. The caller saves the account.
bool TrySpendGold(const std::string& price);
// Rolls the main menu's gold counter to the account's gold (nothing without a main menu).
void RollGoldCounter();

inline void SetText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}
inline void SetActive(engine::GameObject* o, bool active) {
  if (o) o->SetActive(active);
}

}  // namespace menu_spending
