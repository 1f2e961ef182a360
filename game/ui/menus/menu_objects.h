#pragma once
// Small scene chores the menu screens share: null-safe writes to objects and labels that content
// may leave out, children by index, reading a list of objects at an index read from the save, and
// hit tests of interface rectangles at a pointer.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace menu {

inline void SetActive(engine::GameObject* o, bool active) {
  if (o) o->SetActive(active);
}
inline void SetActive(const engine::Ref<engine::GameObject>& o, bool active) { SetActive(o.Get(), active); }

// The object's child at `i`, or null (no object, or too few children).
inline engine::GameObject* ChildOf(engine::GameObject* o, size_t i) {
  return o && i < o->transform().childCount() ? o->transform().GetChild(i)->gameObject() : nullptr;
}

// The object at `index`, or null when the index is outside the list (either end).
inline engine::GameObject* At(const std::vector<engine::Ref<engine::GameObject>>& list, long long index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)].Get();
}

// Whether a screen point (pixels, as pointer events give it) lies inside the object's interface
// rectangle, edges included.
inline bool Contains(const engine::GameObject* o, engine::Vector3 point) {
  const engine::RectTransform* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
  if (!rt) return false;
  const engine::Rect r = rt->rect();
  const engine::Vector2 p = rt->WorldToLocal({point.x, point.y});
  return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

inline void SetText(engine::Text* t, const std::string& text) {
  if (t) t->text = text;
}
inline void SetText(const engine::Ref<engine::Text>& t, const std::string& text) { SetText(t.Get(), text); }

// The text label on the object itself, or null.
inline engine::Text* OwnText(engine::GameObject* o) { return o ? o->GetComponent<engine::Text>() : nullptr; }

// The text label on an object or its first child that has one.
inline engine::Text* TextOf(engine::GameObject* o) {
  if (!o) return nullptr;
  if (engine::Text* t = o->GetComponent<engine::Text>()) return t;
  return o->GetComponentInChildren<engine::Text>(true);
}

}  // namespace menu
