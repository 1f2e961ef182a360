// Menu rows draw the lowest figure last, so it stands in front.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/core/helper.h"

namespace {

// Heights 2, 9, -4 and 5 go to c0 to c3 unsorted, so the expected child order c1, c3, c0, c2 comes
// only from sorting.
TEST(CorrectChildZ, ChildrenEndSortedByHeightHighestFirst) {
  engine::Scene scene("Row");
  engine::Scene::SetActive(&scene);
  engine::GameObject* row = engine::GameObject::Create("Row");
  const float heights[] = {2, 9, -4, 5};
  for (int i = 0; i < 4; ++i) {
    auto* c = engine::GameObject::Create("c" + std::to_string(i), row);
    c->transform().setLocalPosition({0, heights[i], 0});
  }
  Helper::CorrectChildZ(row->transform());
  std::vector<std::string> order;
  for (auto* c : row->transform().children()) order.push_back(c->name);
  EXPECT_EQ(order, (std::vector<std::string>{"c1", "c3", "c0", "c2"}));
  // The active scene is a pointer to this local, so it is cleared before the scene is destroyed.
  engine::Scene::SetActive(nullptr);
}

}  // namespace
