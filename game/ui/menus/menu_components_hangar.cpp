/*
 * Registers the component types of the hangar, shop, reborn and timed offer screens, together with
 * the button actions that open the shop and the reborn screen. A button reaches these actions by
 * their text names, so renaming one here also means changing the buttons that use it.
 */
#include "engine/resources/component_registry.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/button_action.h"
#include "game/ui/menus/character_reward.h"
#include "game/ui/menus/gold_reward.h"
#include "game/ui/menus/hanger_upgrade.h"
#include "game/ui/menus/menu_components.h"
#include "game/ui/menus/panel_hanger.h"
#include "game/ui/menus/panel_reborn.h"
#include "game/ui/menus/panel_shop.h"
#include "game/ui/menus/skill_reward.h"

namespace {

void AddHangarMenuActions() {
  // Opens the shop on a page: 1 diamonds, 2 gold (the top bar's "+" buttons).
  MenuActions::Add("Panel_Shop.Open", [](const MenuActions::Call& c) {
    UIController& ui = UIController::Instance();
    if (Panel_Shop* shop = ui.GetPanel<Panel_Shop>()) {
      // The page is set before the panel is shown, so that the shop already knows its target when
      // it opens. A button that names no page gets the diamond page.
      shop->TargetPage = c.Int(0, Panel_Shop::kDiamondPage);
      ui.ShowPanel<Panel_Shop>(0.2f, {}, UIController::HideParentType::FadeOut);
    }
  });
  // Chooses the soldiers lost in the last battle and shows the reborn screen (or says there are none).
  MenuActions::Add("Panel_Reborn.Open", [](const MenuActions::Call&) { Panel_Reborn::Open(); });
}

}  // namespace

void RegisterMenuHangarComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Add<PanelHanger>();
  ComponentRegistry::Add<HangerListItem>();
  ComponentRegistry::Add<HangerInfo>();
  ComponentRegistry::Add<HangerPreview>();
  ComponentRegistry::Add<HangerUpgrade>();
  ComponentRegistry::Add<HangerWeaponSlot>();
  ComponentRegistry::Add<Panel_Shop>();
  ComponentRegistry::Add<GoldRewardBtn>();
  ComponentRegistry::Add<GoldRewardPanel>();
  ComponentRegistry::Add<CharacterRewardBtn>();
  ComponentRegistry::Add<CharacterRewardPanel>();
  ComponentRegistry::Add<SkillRewardBtn>();
  ComponentRegistry::Add<SkillRewardPanel>();
  ComponentRegistry::Add<Panel_Reborn>();
  // The actions are added here because their helper is private to this unit and has no other
  // caller.
  AddHangarMenuActions();
}
