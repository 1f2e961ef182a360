/*
 * Picks the one next thing to do in the menu from a snapshot, without touching the game. Choose
 * goes down a fixed order of preference and returns the first step that is possible, or Kind::None
 * when nothing is. Soldiers and training must also pass SparedByTheAircraft, which holds gold back
 * for the next upgrade. Prices and gold are digit strings, so they are compared and reckoned
 * through Helper.
 */
#include "game/autopilot/campaign_planner.h"

#include <algorithm>

#include "game/core/helper.h"

namespace CampaignPlanner {

namespace {

using Kind = Purchase::Kind;

bool Allowed(const MenuSnapshot& m, Kind kind) { return m.refused.count(kind) == 0; }

bool Affords(const MenuSnapshot& m, const std::string& price) { return Helper::BiggerOrEqual(m.gold, price); }

// Affords goes first because the second check subtracts the price from the gold.
bool AffordsBesidesTheAircraft(const MenuSnapshot& m, const std::string& price) {
  return Affords(m, price) && SparedByTheAircraft(m, price);
}

// Two soldiers of one kind and level: the later one is dragged onto the earlier.
Purchase MergePair(const MenuSnapshot& m) {
  for (size_t i = 0; i < m.tokens.size(); ++i)
    for (size_t j = i + 1; j < m.tokens.size(); ++j)
      if (m.tokens[i].cfgId == m.tokens[j].cfgId && m.tokens[i].level == m.tokens[j].level)
        return {Kind::Merge, m.tokens[j].slot, m.tokens[i].slot};
  return {};
}

bool MakesPair(const MenuSnapshot& m, const MenuSnapshot::ShopRow& row) {
  for (const MenuSnapshot::Token& t : m.tokens)
    if (t.cfgId == row.cfgId && t.level == row.level) return true;
  return false;
}

// A row that pairs with a soldier on the board beats any that does not, whatever the price; among
// equals the dearer wins, and on a tie the earlier row stays.
Purchase ShopPick(const MenuSnapshot& m) {
  const MenuSnapshot::ShopRow* best = nullptr;
  bool bestPairs = false;
  for (const MenuSnapshot::ShopRow& row : m.shop) {
    if (row.locked || !row.reachable || !AffordsBesidesTheAircraft(m, row.price)) continue;
    const bool pairs = MakesPair(m, row);
    if (!best || (pairs && !bestPairs) || (pairs == bestPairs && Helper::BiggerThan(row.price, best->price))) {
      best = &row;
      bestPairs = pairs;
    }
  }
  return best ? Purchase{Kind::BuySoldier, best->index, -1} : Purchase{};
}

// The kind of soldier the board holds most of (the first of equals).
int MostCommonKind(const MenuSnapshot& m) {
  int best = 0, bestCount = 0;
  for (const MenuSnapshot::Token& t : m.tokens) {
    const int n = static_cast<int>(std::count_if(m.tokens.begin(), m.tokens.end(), [&](const auto& o) { return o.cfgId == t.cfgId; }));
    if (n > bestCount) {
      best = t.cfgId;
      bestCount = n;
    }
  }
  return best;
}

}  // namespace

// An upgrade that the visit's gold plus kSavingBattles incomes would cover must stay payable after
// the purchase. Otherwise one part in kSquadShare of the visit's gold may go: with a share of 4
// and 1000 gold, 750 must remain, as 750 * 4 = 1000 * 3. Multiplying both sides avoids a division.
bool SparedByTheAircraft(const MenuSnapshot& m, const std::string& price) {
  if (m.planeAtMax) return true;
  const std::string left = Helper::Sub(m.gold, price);
  const bool withinReach = Helper::LessOrEqual(m.planeCost, Helper::Add(m.visitGold, Helper::Mutiply(m.income, kSavingBattles)));
  if (withinReach) return Helper::BiggerOrEqual(left, m.planeCost);
  // The part of the visit's gold beyond the squad's share stays.
  return Helper::BiggerOrEqual(Helper::Mutiply(left, kSquadShare), Helper::Mutiply(m.visitGold, kSquadShare - 1));
}

Purchase Choose(const MenuSnapshot& m) {
  if (m.goldOfferReady && Allowed(m, Kind::GoldOffer)) return {Kind::GoldOffer};
  if (m.soldierOfferReady && m.freeSlots > 0 && Allowed(m, Kind::SoldierOffer)) return {Kind::SoldierOffer};
  if (m.trainerOfferReady && Allowed(m, Kind::TrainerOffer)) return {Kind::TrainerOffer};
  if (Allowed(m, Kind::Merge))
    if (Purchase merge = MergePair(m); merge.kind != Kind::None) return merge;
  // Below this line, an upgrade within reach but not yet affordable stops soldiers and training
  // alike, since what is left after a price cannot cover it.
  if (!m.planeAtMax && Affords(m, m.planeCost) && Allowed(m, Kind::UpgradePlane)) return {Kind::UpgradePlane};
  if (m.freeSlots > 0 && Allowed(m, Kind::BuySoldier))
    if (Purchase buy = ShopPick(m); buy.kind != Kind::None) return buy;
  // The floor is reversed into the digit order the snapshot's gold uses. A board with soldiers on
  // it ensures MostCommonKind finds a kind.
  if (!m.tokens.empty() && AffordsBesidesTheAircraft(m, Helper::Reverse(kTrainingFloor)) && Allowed(m, Kind::Train))
    return {Kind::Train, MostCommonKind(m), -1};
  return {};
}

}  // namespace CampaignPlanner
