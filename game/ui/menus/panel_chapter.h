#pragma once
// The chapter map: a scrolling row of ten chapter buttons, and for each chapter a page of ten
// stage icons (chapter c holds stages 10c-9 to 10c). A stage is open up to one past the highest
// stage cleared. Icons wear one of three pictures (cleared, next, locked), boss stages are drawn
// larger, and a cursor marks the stage in hand. An open stage opens the stage card.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "game/ui/framework/fade_ui.h"

class Panel_StageDetail;

class Panel_Chapter : public engine::ComponentOf<Panel_Chapter, FadeUI> {
 public:
  static constexpr const char* kTypeName = "Panel_Chapter";
  enum IconType { Cleared = 0, Next = 1, Locked = 2 };
  static constexpr int kStagesPerChapter = 10;

  engine::Ref<engine::ScrollRect> m_ScrollChapters;
  engine::Ref<engine::GridLayoutGroup> m_GridLayoutGroup;
  engine::Ref<engine::GameObject> m_StageIcons;
  engine::Ref<engine::GameObject> m_StageCursor;
  engine::Ref<Panel_StageDetail> m_StageDetail;
  // The three icon pictures by sprite path: cleared, next stage, locked.
  std::vector<std::string> m_IconTypes;
  std::vector<engine::Ref<engine::GameObject>> m_Animations;
  engine::Ref<engine::Button> m_BackButton;
  // The heading over a chapter's page, "Chapter N" (optional).
  engine::Ref<engine::Text> m_PageTitle;

  int currChapter = 0;

  // Stage s is open when it is at most one past the highest stage cleared.
  static bool IsOpen(int stage);
  void BeforeShow() override;
  void ShowChapter(int chapter);
  void OnStageIconClick(int stageId, engine::GameObject* slot);
  void SetCursorTo(engine::GameObject* slot);
  void SetButtonGroup();
  void OnBackwardClick();

  // The picture an icon wears (-1 before its chapter was first shown), for tests and screenshots.
  int IconTypeOf(const engine::GameObject* icon) const;
  bool ChapterPageShown() const;

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::GameObject* Page(int index) const;
  engine::GameObject* ChapterRow() const;
  void ShowRow();
  void SetIconType(engine::GameObject* icon, IconType type);

  std::vector<std::pair<const engine::GameObject*, int>> iconTypes_;
};
