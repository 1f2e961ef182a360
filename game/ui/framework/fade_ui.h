#pragma once
// The base of every menu screen and page: it comes into view by fading its opacity group in and
// leaves by fading it out, with four hooks for the screens. While a screen fades in it catches no
// input; while it fades out it still does. The objects in animationUnits draw outside the opacity
// group (skeleton figures): they are switched off during every fade and on when a fade-in ends,
// so they never show half-faded.
//
// A new fade (or a direct deactivation) cancels the one still running, without its completion,
// so an old fade-out can never switch off a screen that has just been shown again. A fade is
// bound to its panel: once the panel is destroyed the fade is dropped without its completion.
#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"

class FadeUI : public engine::ComponentOf<FadeUI> {
 public:
  static constexpr const char* kTypeName = "FadeUI";
  using Callback = std::function<void()>;

  FadeUI() = default;
  FadeUI(const FadeUI& o) : ComponentOf(o), animationUnits(o.animationUnits) {}

  std::vector<engine::Ref<engine::GameObject>> animationUnits;

  // Fades in over `duration` seconds of game time; `callback` runs when the fade-in completes,
  // before OnShow. A duration of 0 completes on the next tween step, never inside the call.
  void Show(float duration, Callback callback = {});
  // Fades out; when done the object is inactive, then `callback`, then OnHide.
  void Hide(float duration, Callback callback = {});
  // Switches the object off at once, without hooks, cancelling a running fade.
  void Deactivate();
  void SetAnimationActive(bool active);
  // The object's opacity group, added when it has none.
  engine::CanvasGroup* GetCanvasGroup();
  bool IsFading() const { return fade_.IsActive(); }

  // Hooks, in slot order.
  virtual void OnShow() {}
  virtual void OnHide() {}
  virtual void BeforeShow() {}
  virtual void BeforeHide() {}

  void VisitFields(engine::FieldVisitor& v) override { v.Field("animationUnits", animationUnits); }

 private:
  engine::Tween fade_;
};
