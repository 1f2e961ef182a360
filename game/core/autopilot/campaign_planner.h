#pragma once
// What a sensible new player spends the gold on between battles, decided from what the menus
// show (gathered into a MenuSnapshot by the spending step). One purchase at a time; the step
// carries it out through the screens and asks again.
//
// In this order: a timed offer that is ready (free gold, a free soldier, the travelling trainer,
// whose lessons open the training screen's rows); a merge of two soldiers
// of one kind and level (free, and it frees a slot); the aircraft's next level, which the battles
// lean on most; then, from the gold above half the aircraft's next level (kept for it), a soldier
// from the shop, preferring one that makes a merge pair with a soldier on the board, else the
// dearest one the gold reaches; and when no soldier can be bought, training for the kind of
// soldier the board holds most of.
#include <set>
#include <string>
#include <vector>

struct Purchase {
  enum class Kind { None, GoldOffer, SoldierOffer, TrainerOffer, Merge, UpgradePlane, BuySoldier, Train };
  Kind kind = Kind::None;
  // Merge: the slot dragged from and the slot dropped on. BuySoldier: the shop row's index.
  // Train: the character trained.
  int from = -1, to = -1;
  bool operator==(const Purchase&) const = default;
};

struct MenuSnapshot {
  struct Token {
    int slot = 0, cfgId = 0, level = 0;
  };
  struct ShopRow {
    int index = 0, cfgId = 0, level = 0;
    std::string price = "0";  // stored (reversed) digits, as the gold
    bool locked = false;
    bool reachable = true;  // shown on the shop list without scrolling
  };

  std::string gold = "0";  // stored (reversed) digits
  bool planeAtMax = false;
  std::string planeCost = "0";
  std::vector<Token> tokens;
  int freeSlots = 0;
  std::vector<ShopRow> shop;
  bool goldOfferReady = false, soldierOfferReady = false, trainerOfferReady = false;
  // Kinds tried this visit that changed nothing: not tried again until the next visit.
  std::set<Purchase::Kind> refused;
};

namespace CampaignPlanner {
// The least a training costs (its first level), in plain digits.
inline constexpr const char* kTrainingFloor = "100";
Purchase Choose(const MenuSnapshot& menus);
}
