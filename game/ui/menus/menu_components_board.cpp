/*
 * Registers the component types of the board screens and the two button actions of the training
 * screen. The actions sit in a helper private to this unit, so they exist only once
 * RegisterMenuBoardComponents has run.
 */
#include "engine/resources/component_registry.h"
#include "game/ui/menus/button_action.h"
#include "game/ui/menus/menu_components.h"
#include "game/ui/menus/panel_barracks.h"
#include "game/ui/menus/panel_chapter.h"
#include "game/ui/menus/panel_combine.h"
#include "game/ui/menus/panel_stage_detail.h"
#include "game/ui/menus/panel_training.h"

namespace {

// The training screen is opened from no code: its overview buttons name the unit type to open.
void RegisterTrainingActions() {
  MenuActions::Add("PanelTraining.OpenSubPanel", [](const MenuActions::Call& c) {
    // The panel is found by going up from the button that was pressed, so a call with no source,
    // or from a button outside a training panel, does nothing.
    PanelTraining* panel = c.source ? c.source->GetComponentInParent<PanelTraining>() : nullptr;
    const int race = c.Int(1, 1);
    // The race arrives as a plain number from the button, so it is checked against 1 to 3 before
    // the cast; 0 or 4 opens nothing.
    if (panel && race >= 1 && race <= 3) panel->OpenSubPanel(c.Int(0), static_cast<RaceTypes>(race));
  });
  MenuActions::Add("PanelTraining.OpenMainPanel", [](const MenuActions::Call& c) {
    if (PanelTraining* panel = c.source ? c.source->GetComponentInParent<PanelTraining>() : nullptr) panel->OpenMainPanel();
  });
}

}  // namespace

void RegisterMenuBoardComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Add<Panel_Combine>();
  ComponentRegistry::Add<CombineUnitItem>();
  ComponentRegistry::Add<CombineShopItem>();
  ComponentRegistry::Add<CombineConfirm>();
  ComponentRegistry::Add<CombineSellConfirm>();
  ComponentRegistry::Add<Panel_Chapter>();
  ComponentRegistry::Add<Panel_StageDetail>();
  ComponentRegistry::Add<Panel_StageEnemy>();
  ComponentRegistry::Add<Panel_StageEnemyHead>();
  ComponentRegistry::Add<PanelTraining>();
  ComponentRegistry::Add<TrainingMain>();
  ComponentRegistry::Add<TrainingSub>();
  ComponentRegistry::Add<UITrainingAttr>();
  ComponentRegistry::Add<PanelBarracks>();
  ComponentRegistry::Add<BarracksArea>();
  RegisterTrainingActions();
}
