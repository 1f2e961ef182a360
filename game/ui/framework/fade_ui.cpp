/*
 * Runs a screen's fades in a single tween slot, fade_. Show and Hide first kill what runs there,
 * call their Before hook and switch the animation units off, then tween the alpha; the completion
 * handler settles the final state, runs the callback and calls the last hook.
 */
#include "game/ui/framework/fade_ui.h"

engine::CanvasGroup* FadeUI::GetCanvasGroup() { return engine::GetOrAddComponent<engine::CanvasGroup>(gameObject()); }

void FadeUI::SetAnimationActive(bool active) {
  for (auto& unit : animationUnits)
    if (engine::GameObject* o = unit.Get()) o->SetActive(active);
}

void FadeUI::Show(float duration, Callback callback) {
  fade_.Kill();
  BeforeShow();
  SetAnimationActive(false);
  gameObject()->SetActive(true);
  engine::CanvasGroup* group = GetCanvasGroup();
  // A fade-in starts from 0 even when it cuts off a fade-out, whereas Hide starts from the current
  // alpha: a fade-in cut off at 0.4 fades out from 0.4.
  group->alpha = 0;
  group->blocksRaycasts = false;
  engine::Ref<engine::CanvasGroup> g(group);
  fade_ = engine::Tweens::Fade([g] { return g ? g->alpha : 0.0f; }, [g](float a) { if (g) g->alpha = a; }, 1, duration)
              .SetTarget(this)
              .OnComplete([this, g, callback = std::move(callback)] {
                SetAnimationActive(true);
                if (g) g->blocksRaycasts = true;
                if (callback) callback();
                OnShow();
              });
}

void FadeUI::Hide(float duration, Callback callback) {
  fade_.Kill();
  BeforeHide();
  SetAnimationActive(false);
  engine::Ref<engine::CanvasGroup> g(GetCanvasGroup());
  fade_ = engine::Tweens::Fade([g] { return g ? g->alpha : 0.0f; }, [g](float a) { if (g) g->alpha = a; }, 0, duration)
              .SetTarget(this)
              .OnComplete([this, g, callback = std::move(callback)] {
                // Switched off before the callback, so a callback that shows the screen again is
                // not undone here.
                gameObject()->SetActive(false);
                if (g) g->blocksRaycasts = false;
                if (callback) callback();
                OnHide();
              });
}

void FadeUI::Deactivate() {
  fade_.Kill();
  gameObject()->SetActive(false);
}
