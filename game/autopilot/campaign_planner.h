#pragma once
// What a sensible new player spends the gold on between battles, decided from what the menus
// show (gathered into a MenuSnapshot by the spending step). One purchase at a time; the step
// carries it out through the screens and asks again.
//
// In this order: a timed offer that is ready (free gold, a free soldier, the travelling trainer,
// whose lessons open the training screen's rows); a merge of two soldiers of one kind and level
// (free, and it frees a slot); the aircraft's next level, which the battles lean on most; then a
// soldier from the shop, preferring one that makes a merge pair with a soldier on the board, else
// the dearest one the gold reaches; and when no soldier can be bought, training for the kind of
// soldier the board holds most of.
//
// Soldiers and training are paid from what the aircraft can spare. While its next level is within
// a few battles' income, the gold is saved for it whole; once it costs more than that, a third of
// the savings a visit goes to the squad, so the squad grows while the aircraft's fund still does.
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
  // The gold on coming back to the menus this visit, and what the last won battle brought.
  std::string visitGold = "0", income = "0";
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
// The aircraft's next level counts as within reach when it costs at most this many battles'
// income more than the gold held.
inline constexpr int kSavingBattles = 4;
// Beyond reach, the share of a visit's gold the squad may spend: one in kSquadShare.
inline constexpr int kSquadShare = 3;
// Whether buying for `price` leaves what the aircraft needs kept.
bool SparedByTheAircraft(const MenuSnapshot& menus, const std::string& price);
Purchase Choose(const MenuSnapshot& menus);
}
