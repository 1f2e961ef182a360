/*
 * Keeps root canvases fitted to the screen, ranks them for drawing and input, and sums up the
 * canvas groups above an object. A canvas joins a shared registry when enabled and leaves it when
 * disabled; the ranking reads that registry and keeps only root canvases. Nested canvases are
 * never fitted and take their sorting order from the parent unless they override it.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/input/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
uint64_t gSerial = 0;
}  // namespace

float Canvas::HeightRatio() { return Screen::height() / kReferenceHeight; }

Vector2 Canvas::CanvasSize() {
  // On a 1280 x 1024 screen this gives 1080 * 1280 / 1024 = 1350 units of width, which scaled by
  // HeightRatio covers the 1280 pixels again.
  return {kReferenceHeight * Screen::width() / static_cast<float>(Screen::height()), kReferenceHeight};
}

void Canvas::Awake() {
  GetOrAddComponent<RectTransform>(gameObject());
  FitToScreen();
}

void Canvas::OnEnable() {
  // A fresh number on every enable, so a canvas enabled again ranks as the newest in the last
  // tie-break.
  serial_ = ++gSerial;
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
  FitToScreen();
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

Canvas* Canvas::ParentCanvas() const {
  return parentCanvas_.Get([this]() -> Canvas* {
    Transform* p = transform().parent();
    return p ? p->gameObject()->GetComponentInParent<Canvas>() : nullptr;
  });
}

bool Canvas::isRootCanvas() const { return !ParentCanvas(); }

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // Goes on to the top instead of stopping at the first canvas found, so the outermost one wins.
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (auto* c = p->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

int Canvas::EffectiveSortingOrder() const {
  if (overrideSorting || isRootCanvas()) return sortingOrder;
  return ParentCanvas()->EffectiveSortingOrder();
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::FitToScreen() {
  if (!gameObject() || !isRootCanvas()) return;
  RectTransform* rt = GetOrAddComponent<RectTransform>(gameObject());
  float k = HeightRatio();
  Vector2 size = CanvasSize();
  Transform& t = transform();
  Vector3 want{Screen::width() * 0.5f, Screen::height() * 0.5f, t.position().z};
  // Position and scale are written only when they differ, as this runs every frame.
  if (t.position().x != want.x || t.position().y != want.y) t.setPosition(want);
  if (t.localScale().x != k || t.localScale().y != k) t.setLocalScale({k, k, 1});
  if (rt->sizeDelta() != size || rt->pivot() != Vector2{0.5f, 0.5f}) {
    rt->pivot_ = {0.5f, 0.5f};
    // pivot_ is set directly, so the change is counted by hand: the event system trusts its kept
    // misses only while that count stays the same.
    ++RectTransform::changes_;
    rt->setSizeDelta(size);
  }
}

namespace {
// Where an object comes in the frame's drawing walk: its scene's place among the loaded scenes,
// then its sibling index at each level from the root down.
std::vector<int> DrawWalkKey(const GameObject* o) {
  // Built from the object upwards, then reversed so that the scene compares first: sibling 2 under
  // root 0 in the second scene gives {1, 0, 2}.
  std::vector<int> key;
  for (const GameObject* at = o; at; at = at->transform().parent() ? at->transform().parent()->gameObject() : nullptr)
    key.push_back(at->transform().GetSiblingIndex());
  const auto scenes = SceneManager::LoadedScenes();
  auto it = std::find(scenes.begin(), scenes.end(), o->scene());
  key.push_back(static_cast<int>(it - scenes.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}
}  // namespace

std::vector<Canvas*> Canvas::ActiveCanvases() {
  struct Ranked {
    Canvas* canvas;
    std::vector<int> walk;
  };
  std::vector<Ranked> ranked;
  for (Canvas* c : Registry())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) ranked.push_back({c, {}});
  // Asked every frame, mostly with a single canvas: the walk keys only matter to a sort.
  if (ranked.size() < 2) return ranked.empty() ? std::vector<Canvas*>{} : std::vector<Canvas*>{ranked[0].canvas};
  for (Ranked& r : ranked) r.walk = DrawWalkKey(r.canvas->gameObject());
  // Equal orders draw in the frame's walk order, so they take input in it too.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    if (a.walk != b.walk) return a.walk < b.walk;
    // Two canvases on one object have equal walks; the one enabled later goes on top.
    return a.canvas->serial_ < b.canvas->serial_;
  });
  std::vector<Canvas*> out;
  for (const Ranked& r : ranked) out.push_back(r.canvas);
  return out;
}

GroupState GroupStateOf(const GameObject* o) {
  GroupState s;
  for (const GameObject* at = o; at; at = at->transform().parent() ? at->transform().parent()->gameObject() : nullptr) {
    for (auto& c : at->components()) {
      auto* g = c->IsAlive() ? CachedCast<CanvasGroup>(c.get()) : nullptr;
      if (!g) continue;
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      // The ignoring group's own values are already counted: alpha 0.5 under an ignoring group of
      // 0.8 gives 0.4, whatever lies above.
      if (g->ignoreParentGroups) return s;
    }
  }
  return s;
}

GameObject* CreateUIObject(const std::string& name, GameObject* parent, Vector2 size, Vector2 anchoredPosition) {
  GameObject* o = GameObject::Create(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(anchoredPosition);
  return o;
}

}  // namespace engine
