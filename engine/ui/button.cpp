/*
 * Turns the pointer flags kept by the event handlers into a tint once a frame, and lets a click
 * reach the listeners only while the component is enabled and interactable. Pointer clicks and
 * scripted presses share that one check.
 */
#include "engine/ui/button.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && gameObject() && GroupStateOf(gameObject()).interactable;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// Both flags are dropped so that it does not look hovered or pressed when enabled again.
void Selectable::OnDisable() {
  inside_ = down_ = false;
  if (Graphic* g = targetGraphic.Get()) g->setTint(Color::White());
}

void Selectable::LateUpdate() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  Color c = !IsInteractable() ? colors.disabledColor
            : down_           ? colors.pressedColor
            : inside_         ? colors.highlightedColor
                              : colors.normalColor;
  g->setTint(c);
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != 0) return;
  Press();
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
