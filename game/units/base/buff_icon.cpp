#include "game/units/base/buff_icon.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"

// stand-in: the icon's rise-and-pop animation comes with the units; it shows for its life and
// then frees itself.
void BuffIcon::Initialize(engine::Transform* _parent, float _life) {
  if (!_parent) {
    Free();
    return;
  }
  Work(_parent, _life);
}

void BuffIcon::Show(engine::Transform* _parent, float _life) {
  if (_parent) Work(_parent, _life);
}

void BuffIcon::Work(engine::Transform* parent, float life) {
  gameObject()->transform().SetParent(parent, false);
  gameObject()->transform().setLocalPosition({0, -10, 0});
  gameObject()->SetActive(true);
  states = BuffIconStates::Working;
  remaining = 0.5f + life;
}

void BuffIcon::Free() {
  states = BuffIconStates::Unused;
  gameObject()->SetActive(false);
  gameObject()->transform().SetParent(nullptr);
}

void BuffIcon::Update() {
  if (states != BuffIconStates::Working) return;
  remaining -= engine::Time::deltaTime();
  if (remaining <= 0) Free();
}
