/*
 * Checks and takes gold in memory and refreshes the main menu's counter; saving and the moment of
 * the refresh are left to the caller.
 */
#include "game/ui/menus/menu_spending.h"

#include "game/core/helper.h"
#include "game/data/save/player_data.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/panel_main.h"

namespace menu_spending {

bool CanSpend(const std::string& have, const std::string& price) {
  return Helper::BiggerOrEqual(have, price);  // false, with a log line, for a damaged amount
}

bool TrySpendGold(const std::string& price) {
  // The check comes before the subtraction, so the balance cannot go below zero: 500 gold pays a
  // price of 300 and leaves 200, while 600 is refused.
  if (!CanSpend(PlayerData::Account.Gold, price)) return false;
  PlayerData::Account.Gold = Helper::Sub(PlayerData::Account.Gold, price);
  return true;
}

void RollGoldCounter() {
  if (!UIController::HasInstance()) return;
  if (Panel_Main* main = UIController::Instance().GetPanel<Panel_Main>()) main->OnCurrencyChange();
}

}  // namespace menu_spending
