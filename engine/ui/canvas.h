#pragma once
// The interface canvas: a root object that covers the screen, 1080 canvas units high and as
// wide as the screen's aspect gives (1920 on the reference screen). One screen pixel is
// 1 / HeightRatio canvas units (HeightRatio = screen height / 1080). Its object sits at the
// screen's centre scaled by HeightRatio, so the world position of anything under it is in
// screen pixels from the bottom-left. Canvases draw over the world, lowest sortingOrder first.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas final : public ComponentOf<Canvas, Behaviour> {
 public:
  static constexpr const char* kTypeName = "Canvas";
  static constexpr float kReferenceHeight = 1080;

  int sortingOrder = 0;
  // A canvas inside another keeps its parent's order unless it overrides it.
  bool overrideSorting = false;

  static float HeightRatio();
  // The canvas's size in canvas units.
  static Vector2 CanvasSize();
  // Enabled canvases on active objects, in the order they draw and take input (topmost last).
  static std::vector<Canvas*> ActiveCanvases();

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The order its interface draws at: its own when root or overriding, else its parent's.
  int EffectiveSortingOrder() const;
  float scaleFactor() const { return HeightRatio(); }
  RectTransform* rectTransform() const;
  // Places a root canvas over the screen (done each frame; call after changing the screen size).
  void FitToScreen();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { FitToScreen(); }
  void VisitFields(FieldVisitor& v) override {
    v.Field("m_SortingOrder", sortingOrder);
    v.Field("m_OverrideSorting", overrideSorting);
  }

 private:
  uint64_t serial_ = 0;
  mutable KeptLookup<Canvas> parentCanvas_;  // the nearest canvas above this one's object
  Canvas* ParentCanvas() const;
};

// Opacity and input for an interface subtree: alpha multiplies down the tree, interactable false
// makes its buttons inert, blocksRaycasts false lets pointers pass through to what lies below.
// ignoreParentGroups stops the groups above from counting.
class CanvasGroup final : public ComponentOf<CanvasGroup, Component> {
 public:
  static constexpr const char* kTypeName = "CanvasGroup";
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void VisitFields(FieldVisitor& v) override {
    v.Field("m_Alpha", alpha);
    v.Field("m_Interactable", interactable);
    v.Field("m_BlocksRaycasts", blocksRaycasts);
    v.Field("m_IgnoreParentGroups", ignoreParentGroups);
  }
};

// What the groups over an object say, from the object up to the first group that ignores its parents.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject* o);

// The component of type T on `o`, added when it has none.
template <class T>
T* GetOrAddComponent(GameObject* o) {
  if (T* t = o->GetComponent<T>()) return t;
  return o->AddComponent<T>();
}

// A new interface object under `parent` with a RectTransform (a convenience for code-built menus).
GameObject* CreateUIObject(const std::string& name, GameObject* parent, Vector2 size = {100, 100},
                           Vector2 anchoredPosition = {0, 0});

}  // namespace engine
