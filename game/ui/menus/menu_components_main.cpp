/*
 * Registers the component types of the main menu frame, including the shared button, shake, scale
 * and tween effects, and adds the action that switches the main menu's component.
 */
#include "engine/resources/component_registry.h"
#include "game/core/services/device_info.h"
#include "game/ui/menus/button_action.h"
#include "game/ui/menus/menu_components.h"
#include "game/ui/menus/panel_home.h"
#include "game/ui/menus/panel_main.h"
#include "game/ui/menus/panel_title.h"
#include "game/ui/framework/panel_unlock.h"
#include "game/ui/framework/ui_animate_unit.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/framework/ui_effects.h"

namespace {

void AddMainMenuActions() {
  MenuActions::Add("Panel_Main.ShowComponent", [](const MenuActions::Call& c) {
    // The panel is looked up at each press, not held, so the action does nothing while there is no
    // main menu. A button that gives no number passes -1 on to ShowComponent.
    if (auto* main = UIController::Instance().GetPanel<Panel_Main>()) main->ShowComponent(c.Int(0, -1));
  });
}

}  // namespace

void RegisterMenuMainComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Add<Panel_Title>();
  ComponentRegistry::Add<Panel_Main>();
  ComponentRegistry::Add<Panel_Home>();
  ComponentRegistry::Add<Panel_Unlock>();
  ComponentRegistry::Add<ButtonAction>();
  ComponentRegistry::Add<UIAnimateUnit>();
  ComponentRegistry::Add<ShakeEffect>();
  ComponentRegistry::Add<ButtonSound>();
  ComponentRegistry::Add<ScaleEffect>();
  ComponentRegistry::Add<AutoShakeEffect>();
  ComponentRegistry::Add<PressingButtonEventTrigger>();
  ComponentRegistry::Add<TweenLabel>();
  ComponentRegistry::Add<TweenNumber>();
  ComponentRegistry::Add<TutorialScale>();
  AddMainMenuActions();
}
