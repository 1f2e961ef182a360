#pragma once
// The animated unit figure of the menus, pooled by UIController: users place, parent and
// activate a figure they are given and give it back by deactivating it. What it shows (skeleton,
// level badge, dragging, idle income) comes with the menu screens that use it.
#include "engine/scene/component.h"

class UIAnimateUnit : public engine::ComponentOf<UIAnimateUnit> {
 public:
  static constexpr const char* kTypeName = "UIAnimateUnit";
};
