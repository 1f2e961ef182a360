#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

std::vector<EventSystem*>& Registry() {
  static std::vector<EventSystem*> systems;
  return systems;
}

GameObject* ParentOf(GameObject* o) {
  Transform* p = o ? o->transform().parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}

int Depth(GameObject* o) {
  int depth = 0;
  for (GameObject* at = ParentOf(o); at; at = ParentOf(at)) ++depth;
  return depth;
}

GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = ParentOf(x))
    for (GameObject* y = b; y; y = ParentOf(y))
      if (x == y) return x;
  return nullptr;
}

struct Candidate {
  Graphic* graphic;
  int order;      // the canvas order it draws at
  int canvas;     // rank of its root canvas
  uint32_t index; // scene order within its canvas
};

// Walks a canvas's tree in drawing order, skipping subtrees whose groups let pointers through.
void Collect(GameObject* o, bool blocks, int canvasRank, uint32_t& index, Vector2 p, std::vector<Candidate>& out) {
  if (!o->IsAlive() || !o->activeInHierarchy()) return;
  // Every frame over the whole interface: no list built per object.
  for (auto& c : o->components())
    if (auto* g = c->IsAlive() ? CachedCast<CanvasGroup>(c.get()) : nullptr)
      blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
  for (auto& c : o->components()) {
    auto* g = CachedCast<Graphic>(c.get());
    if (!g || !g->IsAlive() || !g->isActiveAndEnabled()) continue;
    uint32_t at = index++;
    if (!blocks || !g->raycastTarget) continue;
    if (!g->HitTest(p)) continue;
    Canvas* cv = g->canvas();
    out.push_back({g, cv ? cv->EffectiveSortingOrder() : 0, canvasRank, at});
  }
  for (GameObject* child : o->transform().children()) Collect(child, blocks, canvasRank, index, p, out);
}

}  // namespace

EventSystem* EventSystem::current() {
  auto& r = Registry();
  for (auto it = r.rbegin(); it != r.rend(); ++it)
    if ((*it)->isActiveAndEnabled()) return *it;
  return nullptr;
}

void EventSystem::OnEnable() {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

struct EventSystem::Busy {
  explicit Busy(EventSystem& s) : system(s) { ++system.busy_; }
  ~Busy() {
    if (--system.busy_ == 0 && system.forgetPending_) system.ForgetPointers();
  }
  EventSystem& system;
};

void EventSystem::ForgetPointers() {
  forgetPending_ = false;
  pointers_.clear();
}

void EventSystem::OnDisable() {
  std::erase(Registry(), this);
  for (auto& [id, e] : pointers_) HandleEnterExit(e, nullptr);
  if (busy_ > 0) forgetPending_ = true;
  else ForgetPointers();
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 p) {
  std::vector<Candidate> hits;
  int rank = 0;
  for (Canvas* c : Canvas::ActiveCanvases()) {
    uint32_t index = 0;
    Collect(c->gameObject(), GroupStateOf(ParentOf(c->gameObject())).blocksRaycasts, rank++, index, p, hits);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) {
    if (a.order != b.order) return a.order > b.order;
    if (a.canvas != b.canvas) return a.canvas > b.canvas;
    return a.index > b.index;
  });
  std::vector<Graphic*> out;
  for (auto& h : hits) out.push_back(h.graphic);
  return out;
}

Graphic* EventSystem::RaycastTop(Vector2 p) {
  auto all = RaycastAll(p);
  return all.empty() ? nullptr : all.front();
}

PointerEventData& EventSystem::Data(int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) {
    it = pointers_.emplace(pointerId, PointerEventData{}).first;
    it->second.pointerId = pointerId;
  }
  return it->second;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* e = pointer(pointerId);
  return e && e->pointerCurrentRaycast.Get() != nullptr;
}

void EventSystem::HandleEnterExit(PointerEventData& e, GameObject* newEnter) {
  GameObject* old = e.pointerEnter.Get();
  if (!newEnter || !old) {
    // Everything hovered is left, innermost first, as the pointer leaves a child before its parent.
    std::vector<std::pair<int, GameObject*>> leaving;
    for (auto& h : e.hovered)
      if (GameObject* o = h.Get()) leaving.emplace_back(Depth(o), o);
    e.hovered.clear();
    std::stable_sort(leaving.begin(), leaving.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [depth, o] : leaving)
      ExecuteEvents::Execute<IPointerExitHandler>(o, [&](auto& x) { x.OnPointerExit(e); });
    if (!newEnter) {
      e.pointerEnter = nullptr;
      return;
    }
    old = nullptr;
  }
  if (old == newEnter) return;
  GameObject* common = CommonRoot(old, newEnter);
  for (GameObject* t = old; t && t != common; t = ParentOf(t)) {
    ExecuteEvents::Execute<IPointerExitHandler>(t, [&](auto& x) { x.OnPointerExit(e); });
    std::erase_if(e.hovered, [t](const Ref<GameObject>& r) { return r.Peek() == t; });
  }
  e.pointerEnter = newEnter;
  for (GameObject* t = newEnter; t && t != common; t = ParentOf(t)) {
    ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](auto& x) { x.OnPointerEnter(e); });
    e.hovered.emplace_back(t);
  }
}

void EventSystem::Press(PointerEventData& e, GameObject* over) {
  e.pressed = true;
  e.eligibleForClick = true;
  e.dragging = false;
  e.useDragThreshold = true;
  e.delta = {};
  e.pressPosition = e.position;
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](auto& x) { x.OnPointerDown(e); });
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  double now = Time::unscaledTime();
  if (pressed && pressed == e.pointerPress.Peek() && now - e.clickTime < 0.3) ++e.clickCount;
  else e.clickCount = 1;
  e.clickTime = now;
  e.pointerPress = pressed;
  e.rawPointerPress = over;
  e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  if (GameObject* d = e.pointerDrag.Get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(d, [&](auto& x) { x.OnInitializePotentialDrag(e); });
}

void EventSystem::Drag(PointerEventData& e) {
  GameObject* drag = e.pointerDrag.Get();
  if (!e.pressed || !drag) return;
  bool moving = e.delta.SqrMagnitude() > 0;
  if (!e.dragging) {
    float threshold = static_cast<float>(pixelDragThreshold);
    if (e.useDragThreshold && (e.position - e.pressPosition).SqrMagnitude() < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](auto& x) { x.OnBeginDrag(e); });
    e.dragging = true;
  }
  if (!moving) return;
  // A drag takes over from the press: the pressed object is let go and will not be clicked.
  GameObject* press = e.pointerPress.Get();
  if (press && press != drag) {
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](auto& x) { x.OnPointerUp(e); });
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
  }
  if ((drag = e.pointerDrag.Get())) ExecuteEvents::Execute<IDragHandler>(drag, [&](auto& x) { x.OnDrag(e); });
}

void EventSystem::Release(PointerEventData& e, GameObject* over) {
  GameObject* press = e.pointerPress.Get();
  if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](auto& x) { x.OnPointerUp(e); });
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  if ((press = e.pointerPress.Get()) && press == clickHandler && e.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(press, [&](auto& x) { x.OnPointerClick(e); });
  if (e.dragging && over) ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](auto& x) { x.OnDrop(e); });
  if (e.dragging)
    if (GameObject* drag = e.pointerDrag.Get())
      ExecuteEvents::Execute<IEndDragHandler>(drag, [&](auto& x) { x.OnEndDrag(e); });
  e.pressed = false;
  e.eligibleForClick = false;
  e.dragging = false;
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  e.pointerDrag = nullptr;
}

void EventSystem::ProcessPointer(int pointerId, Vector2 position, bool pressedThisFrame, bool releasedThisFrame) {
  Busy busy(*this);
  bool known = pointers_.count(pointerId) != 0;
  PointerEventData& e = Data(pointerId);
  e.delta = known ? position - e.position : Vector2{};
  e.position = position;
  Graphic* top = RaycastTop(position);
  GameObject* over = top ? top->gameObject() : nullptr;
  e.pointerCurrentRaycast = over;
  HandleEnterExit(e, over);
  if (pressedThisFrame) Press(e, over);
  Drag(e);
  if (releasedThisFrame && e.pressed) Release(e, over);
}

void EventSystem::RemovePointer(int pointerId) {
  {
    Busy busy(*this);
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    if (it->second.pressed) Release(it->second, nullptr);
    HandleEnterExit(it->second, nullptr);
  }
  pointers_.erase(pointerId);
}

void EventSystem::ProcessScroll(int pointerId, Vector2 scrollDelta) {
  Busy busy(*this);
  PointerEventData& e = Data(pointerId);
  Graphic* top = RaycastTop(e.position);
  if (top) ExecuteEvents::ExecuteHierarchy<IScrollHandler>(top->gameObject(), [&](auto& x) { x.OnScroll(e, scrollDelta); });
}

void EventSystem::Update() {
  if (!readInput) return;
  if (Input::touchCount() > 0) {
    for (const Touch& t : Input::touches()) {
      bool began = t.phase == TouchPhase::Began;
      bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      ProcessPointer(t.fingerId, t.position, began, ended);
      if (ended) RemovePointer(t.fingerId);
      if (!isActiveAndEnabled()) return;  // a handler switched input off
    }
    return;
  }
  Vector3 m = Input::mousePosition();
  ProcessPointer(-1, {m.x, m.y}, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
  if (!isActiveAndEnabled()) return;
  Vector2 scroll = Input::mouseScrollDelta();
  if (scroll.x != 0 || scroll.y != 0) ProcessScroll(-1, scroll);
}

}  // namespace engine
