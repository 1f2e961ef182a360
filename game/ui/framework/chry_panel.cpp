/*
 * Places the overlay and switches it on and off, fetching its rect on first need.
 */
#include "game/ui/framework/chry_panel.h"

#include "engine/ui/canvas.h"

bool ChryPanel::TakeRect() {
  if (rectTransform) return false;
  rectTransform = engine::GetOrAddComponent<engine::RectTransform>(gameObject());
  rectTransform->setSize(engine::Canvas::CanvasSize());
  return true;
}

void ChryPanel::Start() {
  // A rect already taken means Show ran before Start; hiding now would undo it.
  if (TakeRect()) Hide();
}

void ChryPanel::Show(float x, float y) {
  TakeRect();
  rectTransform->setAnchoredPosition({x, y});
  gameObject()->SetActive(true);
}

void ChryPanel::Hide() {
  if (rectTransform) rectTransform->setAnchoredPosition({engine::Canvas::CanvasSize().x, 0});
  gameObject()->SetActive(false);
}
