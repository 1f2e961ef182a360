#pragma once
// The aircraft's fault repair slots at the right edge of the battle screen: up to three active
// faults, each with its icon on a repair button, a short repair bar (level 1) or a long one
// (escalated), and a pulsing finger that shows where to tap. The fault owns the arithmetic; its
// slot (a FaultHandler) draws it and forwards the taps.
//
// The scene may give every part of the three slots; whatever it leaves out is built here in a
// plain default look, so a slot always has a button to tap and bars to read.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/battle/battle_world.h"

class StageManager;
class PlaneFault;

class FaultPanel : public engine::ComponentOf<FaultPanel> {
 public:
  static constexpr const char* kTypeName = "FaultPanel";
  static constexpr int kSlotCount = 3;
  static constexpr int kGuidePulses = 999;
  static constexpr int kOverduePulses = 5;

  class FaultHandler final : public FaultSlot {
   public:
    engine::Ref<engine::Image> shortRedBar, shortGreenBar, shortFrame, shortBackground;
    engine::Ref<engine::GameObject> shortBarObj;
    engine::Ref<engine::Image> longRedBar, longGreenBar, longFrame, longBackground;
    engine::Ref<engine::GameObject> longBarObj;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Image> btnImg;
    engine::Ref<engine::Text> btnLabel;
    engine::Ref<engine::Image> finger;
    int fingerCount = 1;
    bool fingerShown = false;
    engine::Vector3 origianlPos{};
    PlaneFault* currentFault = nullptr;
    FaultPanel* panel = nullptr;

    void Bind(PlaneFault* fault);
    void Refresh() override;
    void Dismiss() override;
    void Tint(bool longBar, engine::Color c) override;
    // Three short shakes of the long bar's holder: right-up, left-up, then down.
    void ShakeLongBar() override;
    void OnBtnClick();
    void ShowFinger(int pulses);
    void StopFinger();
    bool IsBound() const { return currentFault != nullptr; }
    bool FingerVisible() const;
    // The shown bar's fills (for tests and the autopilot's eyes).
    bool LongBarShown() const;
    float GreenFill() const;
    float RedFill() const;
    engine::Transform* LongBarParent() const;

   private:
    void PulseStep();
    engine::Tween fingerTween;
  };

  // Scene arrays, one element per slot.
  std::vector<engine::Ref<engine::Image>> m_ShortRedBars, m_ShortGreenBars, m_LongRedBars, m_LongGreenBars;
  std::vector<engine::Ref<engine::Image>> m_LongFrames, m_ShortFrames, m_LongBackgrounds, m_ShortBackgrounds, m_Fingers;
  std::vector<engine::Ref<engine::GameObject>> m_ShortBars, m_LongBars;
  std::vector<engine::Ref<engine::Button>> m_Btns;
  std::vector<std::string> m_FaultSprites;

  FaultPanel();
  FaultPanel(const FaultPanel& o);

  void Initialize(StageManager* _stageManager);
  void Show();
  void Hide();
  bool BindHandler(PlaneFault* fault);
  void OnBtn1Click() { handlers[0].OnBtnClick(); }
  void OnBtn2Click() { handlers[1].OnBtnClick(); }
  void OnBtn3Click() { handlers[2].OnBtnClick(); }

  FaultHandler& Handler(int i) { return handlers[static_cast<size_t>(i)]; }
  StageManager* GetStageManager() const { return stageManager; }
  int HandlingCount() const { return handlingCount; }
  bool Shown() const;
  // Icon index per fault kind.
  static int IconIndex(int faultType);
  static const char* ShortName(int faultType);

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  friend class FaultHandler;
  void BuildSlot(int i);
  void BuildDefaultSlot(int i);
  StageManager* stageManager = nullptr;
  float halfScreenWidth = 960;
  std::array<FaultHandler, kSlotCount> handlers{};
  int handlingCount = 0;
};
