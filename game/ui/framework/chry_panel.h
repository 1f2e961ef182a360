#pragma once
// The battle's full-screen busy overlay, shown while a rewarded video loads. Hidden, it waits off
// the right edge of the screen and inactive.
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

class ChryPanel : public engine::ComponentOf<ChryPanel> {
 public:
  static constexpr const char* kTypeName = "ChryPanel";

  ChryPanel() = default;
  ChryPanel(const ChryPanel& o) : ComponentOf(o) {}

  void Show(float x, float y);
  void Hide();
  void Start() override;

 private:
  bool TakeRect();
  engine::RectTransform* rectTransform = nullptr;
};
