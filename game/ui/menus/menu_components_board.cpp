#include "engine/resources/component_registry.h"
#include "game/ui/menus/menu_components.h"
#include "game/ui/menus/panel_combine.h"

void RegisterMenuBoardComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Add<Panel_Combine>();
  ComponentRegistry::Add<CombineUnitItem>();
  ComponentRegistry::Add<CombineShopItem>();
  ComponentRegistry::Add<CombineConfirm>();
  ComponentRegistry::Add<CombineSellConfirm>();
}
