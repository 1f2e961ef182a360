#pragma once
// RandomWeight: picks one integer id at random among added items, each with an integer weight.
//
// Items keep their order of addition. Each item owns the interval [Min, Max] where Min is the sum
// of the weights before it and Max = Min + Weight; a draw r in [0, TotalWeight) goes to the first
// item whose interval holds it. Neighbouring intervals share their boundary, so the first item
// wins one value more than its weight and the last one fewer: the tables were balanced that way.
#include <vector>

class RandomWeight {
 public:
  struct WeightItem {
    WeightItem(int id, int weight) : Id(id), Weight(weight) {}
    int Id;
    int Weight;
    int Min = 0;
    int Max = 0;
  };

  RandomWeight() = default;

  // Adds an item at the end; an id that is already there keeps its first weight.
  void AddItem(int itemId, int weight);
  void RemoveItem(int itemId);
  void CalcWeight();
  // The drawn item's id; 0 when there is no item.
  int GetRandomId() const;
  // The id that the draw r gives (0 when no item holds r).
  int IdForDraw(int r) const;

  const std::vector<WeightItem>& Items() const { return items_; }
  int TotalWeight() const { return totalWeight_; }

 private:
  std::vector<WeightItem> items_;
  int totalWeight_ = 0;
};
