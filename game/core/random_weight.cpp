/*
 * Draws ids by weight from running sums. AddItem and RemoveItem rebuild all intervals through
 * CalcWeight, so GetRandomId can draw against a current total and leave the lookup to IdForDraw.
 */
#include "game/core/random_weight.h"

#include <algorithm>

#include "engine/core/random.h"

void RandomWeight::AddItem(int itemId, int weight) {
  const bool present = std::any_of(items_.begin(), items_.end(), [&](const WeightItem& i) { return i.Id == itemId; });
  if (present) return;
  items_.emplace_back(itemId, weight);
  CalcWeight();
}

void RandomWeight::RemoveItem(int itemId) {
  const auto it = std::find_if(items_.begin(), items_.end(), [&](const WeightItem& i) { return i.Id == itemId; });
  if (it == items_.end()) return;
  items_.erase(it);
  CalcWeight();
}

void RandomWeight::CalcWeight() {
  totalWeight_ = 0;
  for (WeightItem& item : items_) {
    item.Min = totalWeight_;
    totalWeight_ += item.Weight;
    item.Max = totalWeight_;
  }
}

int RandomWeight::GetRandomId() const {
  // A total of zero or below (negative weights) has nothing to draw from: r stays 0.
  const int r = totalWeight_ > 0 ? engine::Random::Range(0, totalWeight_) : 0;
  return IdForDraw(r);
}

int RandomWeight::IdForDraw(int r) const {
  for (const WeightItem& item : items_) {
    // Both ends count. Weights 10 and 20 give [0, 10] and [10, 30]: draws 0 to 10 pick the first
    // item, 11 to 29 the second.
    if (item.Min <= r && r <= item.Max) return item.Id;
  }
  return 0;
}
