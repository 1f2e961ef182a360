#pragma once
// The main menu's first page: every owned unit stands on it as an animated figure in one row,
// and a line states the squad's idle income per hour. Each figure is bound to its owned unit, so
// this page is where idle income is paid: minute by minute while it shows, and the minutes that
// passed meanwhile each time it comes back. It also carries the merge and aircraft-upgrade
// pointers and hint objects that pulse while it shows.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "game/data/save/records.h"
#include "game/ui/framework/fade_ui.h"
#include "game/ui/framework/ui_animate_unit.h"
#include "game/ui/framework/ui_effects.h"

class Panel_Home : public engine::ComponentOf<Panel_Home, FadeUI> {
 public:
  static constexpr const char* kTypeName = "Panel_Home";
  // Each figure takes its holder's width, shoulders slightly overlapping; a row wider than
  // kMaxRowWidth shrinks as a whole, down to kMinRowScale, and only then do the steps narrow.
  static constexpr float kFigureStep = 80, kMaxRowWidth = 1200, kShoulder = 0.8f, kMinRowScale = 0.55f;
  static constexpr const char* kIncomeText = "Gold Reward <color=#26961B>{0}</color> / h";

  engine::Ref<engine::GameObject> m_ActorGroup;
  engine::Ref<engine::Text> m_ProfitGoldText;
  engine::Ref<TutorialScale> m_Tutorial4, m_Tutorial5;
  std::vector<engine::Ref<engine::GameObject>> m_ScaleTip;
  engine::Ref<engine::GameObject> m_PlayerPlane;
  int minY = -120, maxY = 0;
  float AllWidth = 0, ActorPositionX = 0, ActorSpace = 0;
  float GroupSpace = 100;

  // Lets go of figures another screen has taken from the pool since the row was built, so the
  // page's fades never switch a figure of another screen on or off.
  void BeforeShow() override { KeepOnlyRowFigures(); }
  void OnShow() override;
  void SetSquadAnimation();
  void SetActorInfo(const PlayerDataClass::Actor& actor);
  void SetActorInfo(int cfgid, int count);
  // The income line for an hourly amount.
  static std::string IncomeLine(const std::string& perHour);

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  // The row width a figure of the character takes before any shrinking.
  static float SlotWidth(int cfgId);
  // Places a figure from the pool at the next spot of the row, `width` wide.
  void Place(UIAnimateUnit* unit, float width);
  void UpdatePointers();
  static void DrawLowerFeetInFront(engine::Transform& row);
  void KeepOnlyRowFigures();
  std::vector<engine::Tween> tweenScaleTips;
  float squeeze_ = 1;  // how much the steps narrow once the row has shrunk all it may
};
