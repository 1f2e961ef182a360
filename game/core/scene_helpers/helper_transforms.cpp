// The Helper operations that work on scene objects.
#include <algorithm>
#include <vector>

#include "engine/scene/game_object.h"
#include "game/core/helper.h"

void Helper::CorrectChildZ(engine::Transform& trans) {
  std::vector<engine::GameObject*> children = trans.children();
  std::sort(children.begin(), children.end(), [](engine::GameObject* a, engine::GameObject* b) {
    return a->transform().position().y > b->transform().position().y;
  });
  // Later siblings draw over earlier ones: the lowest figure ends last, in front.
  for (size_t k = 0; k < children.size(); ++k) children[k]->transform().SetSiblingIndex(static_cast<int>(k));
}
