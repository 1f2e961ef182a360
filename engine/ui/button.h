#pragma once
// Buttons: a list of click listeners run in the order added, at once, when the button is clicked
// while interactable (its own flag and every canvas group above it). The button tints its target
// graphic for normal, highlighted, pressed and disabled looks.
#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

// Listeners called in order; a listener may add or remove listeners (they take effect next call).
class UIEvent {
 public:
  using Listener = std::function<void()>;
  void AddListener(Listener fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke() {
    auto copy = listeners_;
    for (auto& fn : copy)
      if (fn) fn();
  }
  size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<Listener> listeners_;
};

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  // Its own flag and every canvas group above it allow it.
  bool IsInteractable() const;
  bool isPointerInside() const { return inside_; }
  bool isPointerDown() const { return down_; }

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerEnter(PointerEventData&) override { inside_ = true; }
  void OnPointerExit(PointerEventData&) override { inside_ = false; }
  void OnPointerDown(PointerEventData& e) override { if (e.button == 0) down_ = true; }
  void OnPointerUp(PointerEventData& e) override { if (e.button == 0) down_ = false; }
  void VisitFields(FieldVisitor& v) override {
    v.Field("m_Interactable", interactable);
    v.Field("m_TargetGraphic", targetGraphic);
  }

 protected:
  Selectable() = default;
  Selectable(const Selectable& o) : Behaviour(o), interactable(o.interactable), targetGraphic(o.targetGraphic), colors(o.colors) {}

 private:
  bool inside_ = false, down_ = false;
};

class Button final : public ComponentOf<Button, Selectable>, public IPointerClickHandler {
 public:
  static constexpr const char* kTypeName = "Button";
  UIEvent onClick;

  void OnPointerClick(PointerEventData& e) override;
  // A click as the player would make it (scripts and tests).
  void Press();
};

}  // namespace engine
