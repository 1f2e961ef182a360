#include "game/ui/battle/fault_panel.h"

#include "game/stage/stage_manager.h"

// stand-in: the fault slots' bars and taps come with the battle interface; the handlers keep
// whether they are bound and whether they show the tap guide.
void FaultPanel::FaultHandler::Dismiss(bool repaired) {
  // The guide has done its work once the player has repaired a fault it was shown for; from
  // then on it stays off (and the settings store remembers it).
  if (repaired && showsGuide && panel && panel->GetStageManager()) panel->GetStageManager()->SetFirstFault(false);
  bound = showsGuide = false;
}

void FaultPanel::FaultHandler::Bind() {
  bound = true;
  showsGuide = panel && panel->GetStageManager() && panel->GetStageManager()->FirstFault();
}

void FaultPanel::Initialize(StageManager* _stageManager) {
  stageManager = _stageManager;
  for (auto& h : handlers) h.Dismiss(false);
}
