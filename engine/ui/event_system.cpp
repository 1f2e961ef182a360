#include "engine/ui/event_system.h"

#include <algorithm>
#include <cstring>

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

// The raycast's map of the active canvases' trees: each object that holds a canvas group or a
// graphic, with the objects above it, in drawing order. Walking it skips the many objects and
// components that can neither take nor stop a pointer. It keeps only the trees' shape (which
// objects, in which order, with which components), so it is good while their trees do not change
// (TreeChangedUnder); everything else (active and enabled flags, the groups' and graphics'
// settings, positions and sizes) is read afresh on every raycast, as a walk of the whole tree
// reads it. An inactive subtree is left closed (only its top object is kept): the map is made
// again when one opens.
enum class SizeFrom : uint8_t { None, Parent, Own };
struct Node {
  GameObject* object;
  RectTransform* rect;             // the object's rectangle, or nullptr
  int32_t parent;                  // the node of its parent object, -1 for a canvas's own object
  uint32_t end;                    // one past the last node under it
  uint32_t groups, groupsEnd;      // its canvas groups, in TreeMap::groups
  uint32_t graphics, graphicsEnd;  // its graphics, in TreeMap::graphics
  bool closed;                     // inactive when mapped: nothing under it is
  SizeFrom parentSize;             // where its rectangle's parent size comes from
};

struct TreeMap {
  uint64_t tree = 0;                // TreeChanges() when it was made
  bool stale = false;               // a closed subtree has opened
  std::vector<Canvas*> canvases;    // in input order
  std::vector<uint32_t> firstNode;  // each canvas's first node, then the end
  std::vector<Node> nodes;
  std::vector<CanvasGroup*> groups;
  std::vector<Graphic*> graphics;
  // Per graphic: the point its rectangle was last found not to hold, with what that answer
  // rested on (its transform's world values and every rectangle). While all are the same the
  // answer is too, and the test's own upkeep (the rectangle reading back a move of its
  // transform, the transform working out its world values) has nothing to do.
  struct Miss {
    uint64_t transform = 0;  // 0: none kept
    uint64_t rects = 0;
    Vector2 point;
  };
  std::vector<Miss> misses;
  // Worked out during one raycast: what the groups down to each node say, and the sizes of the
  // nodes' rectangles (a child's size builds on its parent's).
  std::vector<uint8_t> blocks;
  std::vector<Vector2> sizes;
  std::vector<uint64_t> sizedAt;
  uint64_t raycasts = 0;
};

TreeMap& Map() {
  static TreeMap map;
  return map;
}

// Adds o's subtree in drawing order, leaving out the objects with nothing under them that counts.
void Add(TreeMap& m, GameObject* o, int32_t parent) {
  if (!o->IsAlive()) return;  // a destroyed object and its subtree never come back
  const uint32_t at = static_cast<uint32_t>(m.nodes.size());
  const uint32_t none = 0;
  Node n{o, nullptr, parent, at + 1, none, none, none, none, !o->activeInHierarchy(), SizeFrom::None};
  if (n.closed) {
    m.nodes.push_back(n);
    return;
  }
  if ((n.rect = o->GetComponent<RectTransform>())) {
    RectTransform* p = n.rect->parentRect();
    n.parentSize = !p ? SizeFrom::None : parent >= 0 && m.nodes[parent].rect == p ? SizeFrom::Parent : SizeFrom::Own;
  }
  n.groups = static_cast<uint32_t>(m.groups.size());
  for (auto& c : o->components())
    if (auto* g = c->IsAlive() ? CachedCast<CanvasGroup>(c.get()) : nullptr) m.groups.push_back(g);
  n.groupsEnd = static_cast<uint32_t>(m.groups.size());
  n.graphics = static_cast<uint32_t>(m.graphics.size());
  for (auto& c : o->components())
    if (auto* g = CachedCast<Graphic>(c.get()); g && g->IsAlive()) m.graphics.push_back(g);
  n.graphicsEnd = static_cast<uint32_t>(m.graphics.size());
  m.nodes.push_back(n);
  for (GameObject* child : o->transform().children()) Add(m, child, static_cast<int32_t>(at));
  m.nodes[at].end = static_cast<uint32_t>(m.nodes.size());
  if (m.nodes[at].end == at + 1 && n.groups == n.groupsEnd && n.graphics == n.graphicsEnd) m.nodes.pop_back();
}

GameObject* RootOf(GameObject* o) {
  while (GameObject* p = ParentOf(o)) o = p;
  return o;
}

TreeMap& MapFor(const std::vector<Canvas*>& canvases) {
  TreeMap& m = Map();
  if (m.canvases == canvases && !m.stale) {
    // Trees change all the time in the world; only a change in a canvas's own tree counts here.
    bool changed = false;
    if (m.tree != TreeChanges())
      for (Canvas* c : canvases) changed = changed || TreeChangedUnder(RootOf(c->gameObject()), m.tree);
    if (!changed) {
      m.tree = TreeChanges();
      return m;
    }
  }
  m.nodes.clear();
  m.groups.clear();
  m.graphics.clear();
  m.firstNode.clear();
  for (Canvas* c : canvases) {
    m.firstNode.push_back(static_cast<uint32_t>(m.nodes.size()));
    Add(m, c->gameObject(), -1);
  }
  m.firstNode.push_back(static_cast<uint32_t>(m.nodes.size()));
  m.canvases = canvases;
  m.blocks.assign(m.nodes.size(), 0);
  m.sizes.assign(m.nodes.size(), {});
  m.sizedAt.assign(m.nodes.size(), 0);
  m.misses.assign(m.graphics.size(), {});
  m.tree = TreeChanges();
  m.stale = false;
  return m;
}

bool SameBits(Vector2 a, Vector2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// RectTransform::size() of node i's rectangle, taking the parent's from the same raycast.
Vector2 SizeOf(TreeMap& m, uint32_t i) {
  if (m.sizedAt[i] == m.raycasts) return m.sizes[i];
  const Node& n = m.nodes[i];
  Vector2 size = n.parentSize == SizeFrom::Own      ? n.rect->size()
                 : n.parentSize == SizeFrom::Parent ? n.rect->SizeIn(SizeOf(m, static_cast<uint32_t>(n.parent)))
                                                    : n.rect->SizeIn({});
  m.sizedAt[i] = m.raycasts;
  return m.sizes[i] = size;
}

struct Hit {
  Graphic* graphic;
  int canvas;
  uint32_t index;
};

// Every graphic that takes the point, in drawing order; false when the map must be made again.
bool Walk(TreeMap& m, Vector2 p, std::vector<Hit>& hits) {
  ++m.raycasts;
  for (size_t k = 0; k < m.canvases.size(); ++k) {
    const bool canvasBlocks = GroupStateOf(ParentOf(m.canvases[k]->gameObject())).blocksRaycasts;
    uint32_t index = 0;
    for (uint32_t i = m.firstNode[k]; i < m.firstNode[k + 1];) {
      const Node& n = m.nodes[i];
      if (!n.object->IsAlive() || !n.object->activeInHierarchy()) {
        i = n.end;
        continue;
      }
      if (n.closed) return false;
      bool blocks = n.parent < 0 ? canvasBlocks : m.blocks[n.parent] != 0;
      for (uint32_t j = n.groups; j < n.groupsEnd; ++j)
        if (CanvasGroup* g = m.groups[j]; g->IsAlive())
          blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
      m.blocks[i] = blocks;
      for (uint32_t j = n.graphics; j < n.graphicsEnd; ++j) {
        Graphic* g = m.graphics[j];
        if (!g->IsAlive() || !g->isActiveAndEnabled()) continue;
        uint32_t at = index++;
        if (!blocks || !g->raycastTarget) continue;
        // What Graphic::HitTest does, with n.rect as its rectTransform() (both are its object's
        // RectTransform) and the misses kept.
        if (!n.rect) continue;
        TreeMap::Miss& miss = m.misses[j];
        const Transform& t = n.object->transform();
        if (miss.transform != 0 && miss.transform == t.worldChanges() && miss.rects == RectTransform::changes() &&
            SameBits(miss.point, p))
          continue;
        if (!n.rect->ContainsWorldPoint(p, SizeOf(m, i))) {
          miss = {t.worldChanges(), RectTransform::changes(), p};
          continue;
        }
        miss.transform = 0;
        Rect clip;
        if (g->ClipRect(clip) && !clip.Contains(p)) continue;
        hits.push_back({g, static_cast<int>(k), at});
      }
      ++i;
    }
  }
  return true;
}

// Calls hit(graphic, canvas rank, index) for every graphic that takes the point, in drawing order
// (the index counts every active graphic of the canvas, so later means drawn over).
template <class OnHit>
void Raycast(Vector2 p, OnHit&& hit) {
  static std::vector<Hit> hits;
  hits.clear();
  const std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
  TreeMap& m = MapFor(canvases);
  if (!Walk(m, p, hits)) {
    // Walked again from the start: a second hit test of a graphic finds its upkeep (a rectangle
    // reading back a move of its transform) already done, so it answers as the first did.
    m.stale = true;
    hits.clear();
    MapFor(canvases);
    Walk(m, p, hits);
  }
  for (const Hit& h : hits) hit(h.graphic, h.canvas, h.index);
}

int OrderOf(const Graphic* g) {
  Canvas* cv = g->canvas();
  return cv ? cv->EffectiveSortingOrder() : 0;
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
  Raycast(p, [&](Graphic* g, int canvas, uint32_t index) { hits.push_back({g, OrderOf(g), canvas, index}); });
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
  // RaycastAll's first: the highest order, and at equal orders the last drawn.
  Graphic* top = nullptr;
  int topOrder = 0;
  Raycast(p, [&](Graphic* g, int, uint32_t) {
    int order = OrderOf(g);
    if (!top || order >= topOrder) {
      top = g;
      topOrder = order;
    }
  });
  return top;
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
