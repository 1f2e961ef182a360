#pragma once
// The aircraft's three fault repair slots: each handler shows one fault's repair bar and forwards
// the player's taps; the tap-guide finger shows while the battle asks for it (FirstFault).
#include <array>

#include "engine/scene/component.h"

class StageManager;

class FaultPanel : public engine::ComponentOf<FaultPanel> {
 public:
  static constexpr const char* kTypeName = "FaultPanel";

  class FaultHandler {
   public:
    explicit FaultHandler(FaultPanel* panel = nullptr) : panel(panel) {}
    // Hides the slot; `repaired` when the player repaired the fault it showed.
    void Dismiss(bool repaired);
    bool IsBound() const { return bound; }
    bool ShowsGuide() const { return showsGuide; }
    void Bind();

    FaultPanel* panel;
    bool bound = false;
    bool showsGuide = false;
  };

  static constexpr int kSlotCount = 3;

  void Initialize(StageManager* _stageManager);
  FaultHandler& Handler(int i) { return handlers[static_cast<size_t>(i)]; }
  StageManager* GetStageManager() const { return stageManager; }

 private:
  StageManager* stageManager = nullptr;
  std::array<FaultHandler, kSlotCount> handlers{FaultHandler(this), FaultHandler(this), FaultHandler(this)};
};
