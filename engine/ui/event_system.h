#pragma once
// Pointer events for the interface. Each frame the event system reads the mouse (or, when
// fingers are down, the touches) from engine::Input, finds the topmost interface graphic under
// each pointer that takes raycasts (canvas order, then scene order; a canvas group with
// blocksRaycasts off lets pointers through its whole subtree), and sends enter, exit, down, up,
// click, begin-drag, drag, end-drag and drop to the nearest object at or above it whose
// component handles that event.
#include <functional>
#include <map>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace engine {

class Graphic;

struct PointerEventData {
  int pointerId = -1;          // -1 the mouse, else the finger id
  int button = 0;              // 0 left
  Vector2 position;            // screen pixels from the bottom-left
  Vector2 delta;               // movement since the last frame
  Vector2 pressPosition;
  Ref<GameObject> pointerEnter;     // the object under the pointer that got enter
  Ref<GameObject> pointerPress;     // the object that took the press
  Ref<GameObject> rawPointerPress;  // the object first hit when pressed
  Ref<GameObject> pointerDrag;      // the object being dragged
  Ref<GameObject> pointerCurrentRaycast;  // what is under the pointer now
  bool pressed = false;
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = 0;
  std::vector<Ref<GameObject>> hovered;
};

class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
class IInitializePotentialDragHandler { public: virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData&) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };
class IDropHandler { public: virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData&) = 0; };
class IScrollHandler { public: virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData&, Vector2 scrollDelta) = 0; };

namespace ExecuteEvents {
// The nearest object at or above `o` with an enabled component implementing Handler.
template <class Handler>
GameObject* GetEventHandler(GameObject* o) {
  for (GameObject* at = o; at; at = at->transform().parent() ? at->transform().parent()->gameObject() : nullptr) {
    for (auto& c : at->components())
      if (c->IsAlive() && CachedCast<Handler>(c.get()) && (!c->IsBehaviour() || c->isActiveAndEnabled())) return at;
  }
  return nullptr;
}
// Calls fn on every enabled Handler of `o`; true when there was one.
template <class Handler, class Fn>
bool Execute(GameObject* o, Fn fn) {
  if (!o || !o->IsAlive()) return false;
  bool any = false;
  // Index walk: a handler may add components.
  for (size_t i = 0; i < o->components().size(); ++i) {
    Component* c = o->components()[i].get();
    if (!c->IsAlive() || (c->IsBehaviour() && !c->isActiveAndEnabled())) continue;
    if (auto* h = CachedCast<Handler>(c)) {
      fn(*h);
      any = true;
    }
  }
  return any;
}
// Execute on the nearest handler at or above `o`; returns the object that handled it.
template <class Handler, class Fn>
GameObject* ExecuteHierarchy(GameObject* o, Fn fn) {
  GameObject* h = GetEventHandler<Handler>(o);
  if (h) Execute<Handler>(h, fn);
  return h;
}
}  // namespace ExecuteEvents

class EventSystem final : public ComponentOf<EventSystem, Behaviour> {
 public:
  static constexpr const char* kTypeName = "EventSystem";

  // Pixels a pointer must move while pressed before a drag begins.
  int pixelDragThreshold = 10;
  // Reads engine::Input each frame; off when a test or script feeds pointers itself.
  bool readInput = true;

  static EventSystem* current();

  // The topmost graphic that takes raycasts at a screen point, or nullptr.
  static Graphic* RaycastTop(Vector2 screenPoint);
  // Every graphic that takes raycasts at the point, topmost first.
  static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);

  // One pointer's state this frame: where it is, whether it went down and whether it came up.
  void ProcessPointer(int pointerId, Vector2 position, bool pressedThisFrame, bool releasedThisFrame);
  // Forgets a pointer (a finger lifted): it leaves whatever it hovered.
  void RemovePointer(int pointerId);
  void ProcessScroll(int pointerId, Vector2 scrollDelta);
  // Whether the pointer (-1 the mouse) is over an interface object that takes raycasts.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  const PointerEventData* pointer(int pointerId) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  PointerEventData& Data(int pointerId);
  void HandleEnterExit(PointerEventData& e, GameObject* newEnter);
  void Press(PointerEventData& e, GameObject* over);
  void Release(PointerEventData& e, GameObject* over);
  void Drag(PointerEventData& e);

  // Handlers run while a pointer's record is in use: switching the system off from one (a click
  // that blocks input) forgets the pointers only once that pointer is done with.
  struct Busy;
  void ForgetPointers();
  std::map<int, PointerEventData> pointers_;
  int busy_ = 0;
  bool forgetPending_ = false;
};

}  // namespace engine
