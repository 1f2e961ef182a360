#pragma once
// Small pieces the hangar, the shop and the timed offers share: the spending gate and the main
// menu's gold counter.
#include <string>


namespace menu_spending {

// True when `have` covers `price` and both are valid amounts; a damaged amount never lets a
// spending through (the comparison helpers log it).
bool CanSpend(const std::string& have, const std::string& price);
// Takes `price` from the account's gold when the gate allows it; false, with nothing changed,
// otherwise. The caller saves the account.
bool TrySpendGold(const std::string& price);
// Rolls the main menu's gold counter to the account's gold (nothing without a main menu).
void RollGoldCounter();

}  // namespace menu_spending
