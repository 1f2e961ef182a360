#pragma once
// Scene objects: a name, tag, layer, active flag, a Transform in a hierarchy, and components.
// An object that belongs to no scene is a template: it never receives life-cycle calls and is
// only copied by Instantiate.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/cached_cast.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;
class GameObject;

// Counts the changes that can alter what a search up or across the hierarchy finds (a change of
// parent, a component added or destroyed); a lookup kept with the count it was made at stays
// good while the count is the same.
//
// A walk down the hierarchy sees more: it also changes when children are added, removed or
// reordered, or an object dies. TreeChanges counts all of those (every hierarchy change included),
// each noted with the root of the tree it happened in, so what a walk over one tree found stays
// good while TreeChangedUnder says no.
namespace hierarchy_detail {
inline uint64_t changes = 1;
inline uint64_t treeChanges = 1;
struct TreeChange {
  uint64_t at = 0;
  const GameObject* root = nullptr;
};
constexpr uint64_t kRecentTreeChanges = 32;
inline TreeChange recentTreeChanges[kRecentTreeChanges];
}  // namespace hierarchy_detail
inline uint64_t HierarchyChanges() { return hierarchy_detail::changes; }
inline uint64_t TreeChanges() { return hierarchy_detail::treeChanges; }
// `at` is the object whose children or components changed (or that died or moved).
void NoteTreeChange(const GameObject* at);
inline void NoteHierarchyChange(const GameObject* at) {
  ++hierarchy_detail::changes;
  NoteTreeChange(at);
}
// Whether the tree under the root object `root` may have changed since TreeChanges() was `since`
// (true when that is too long ago to tell).
inline bool TreeChangedUnder(const GameObject* root, uint64_t since) {
  using namespace hierarchy_detail;
  if (treeChanges - since > kRecentTreeChanges) return true;
  for (uint64_t n = since + 1; n <= treeChanges; ++n)
    if (recentTreeChanges[n % kRecentTreeChanges].root == root) return true;
  return false;
}

// Counts the changes to where watched transforms (see Transform::Watch) lie in the world; a value
// derived from them and kept with the count it was made at stays exact while the count is the same.
namespace transform_watch_detail {
inline uint64_t changes = 1;
}
inline uint64_t WatchedTransformChanges() { return transform_watch_detail::changes; }

// A lookup kept until the hierarchy changes; a copy of its holder starts without it.
template <class T>
struct KeptLookup {
  uint64_t at = 0;
  T* value = nullptr;
  KeptLookup() = default;
  KeptLookup(const KeptLookup&) {}
  KeptLookup& operator=(const KeptLookup&) { at = 0; return *this; }
  template <class Find>
  T* Get(Find&& find) {
    if (at != HierarchyChanges()) {
      value = find();
      at = HierarchyChanges();
    }
    return value;
  }
};

// Position, rotation (Euler degrees) and scale relative to the parent. The world is a side
// view: children turn with their parent about z only; x and y angles are kept but do not
// rotate children.
struct Instantiator;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  GameObject* gameObject() const { return owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p) { localPosition_ = p; MarkDirty(); }
  Vector3 position() const;
  void setPosition(Vector3 world);
  void Translate(Vector3 delta) { setPosition(position() + delta); }

  Vector3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vector3 e) { localEuler_ = e; MarkDirty(); }
  Vector3 eulerAngles() const;
  void setEulerAngles(Vector3 world);

  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) { localScale_ = s; MarkDirty(); }
  Vector3 lossyScale() const;

  // Local point to world, and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  // Counts the times its world position, angle and scale were marked for working out again (a
  // change to it or above it): once they have been read, the same count means the same values.
  // 0 when it works them out on every question (see Unlink).
  uint64_t worldChanges() const { return linked_ ? worldChanges_ : 0; }

  Transform* parent() const;
  // Re-parents (nullptr makes it a root). With keepWorld the world position, angle and scale stay.
  void SetParent(Transform* parent, bool keepWorld = true);
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const;
  const std::vector<GameObject*>& children() const { return children_; }
  void DetachChildren();
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // A descendant by slash-separated names ("Body/Head"), or nullptr.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* ancestor) const;
  // Once its world values have been read (which leaves it up to date), every later change to them
  // (its own, an ancestor's, a new parent, a cut from its parent) counts in WatchedTransformChanges.
  // False, and then no promise, while it is cut off from its parent's changes (see Unlink): ask
  // it each time instead.
  bool Watch() const {
    watched_ = true;
    return linked_;
  }

 private:
  friend class GameObject;
  friend class Scene;
  friend struct Instantiator;
  // The world values are kept from one change to the next: physics and the interface ask for
  // them many times a frame, and each answer used to walk the whole parent chain. A change marks
  // the transform and everything under it; a question recomputes from the parent's kept values,
  // with the same arithmetic, so the answers are the same numbers.
  void MarkDirty() {
    if (!dirty_) MarkSubtreeDirty();  // everything under a dirty transform is dirty too
  }
  void MarkSubtreeDirty();
  void Refresh() const;
  // After a change of parent: linked or not like the new parent, and dirty, with the subtree.
  void Attached();
  // Taken out of its parent's child list while still pointing at it (a destroy at the frame's
  // end): the parent's changes no longer reach it, so it and its subtree compute every time.
  void Unlink();

  GameObject* owner_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vector3 localPosition_{};
  Vector3 localEuler_{};
  Vector3 localScale_{1, 1, 1};
  mutable Vector3 worldPosition_{};
  mutable Vector3 worldScale_{1, 1, 1};
  mutable float worldAngle_ = 0;  // about z, degrees
  mutable float cos_ = 1, sin_ = 0;  // of worldAngle_, once trigValid_
  mutable bool dirty_ = true;
  mutable bool trigValid_ = false;
  bool linked_ = true;
  mutable bool watched_ = false;
  uint64_t worldChanges_ = 1;
};

class GameObject final : public Object {
  // First, beside the object's header: the frame loop reads these of every behaviour's object
  // each frame, and one cache line then holds them all.
  Scene* scene_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  bool constructing_ = false;  // being built by Instantiate: life-cycle calls wait

 public:
  // Creates an object in the parent's scene, else in the active scene.
  static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr);
  // Creates a template object (in no scene), and a child inside a template tree (owned by
  // the tree's root).
  static std::unique_ptr<GameObject> CreateTemplate(const std::string& name = "GameObject");
  static GameObject* CreateTemplateChild(GameObject& parent, const std::string& name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  bool isTemplate() const { return scene_ == nullptr; }
  // The template (root) this object's tree was instantiated from, while that template exists.
  const GameObject* sourceTemplate() const { return sourceTemplate_.Get(); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (c->IsAlive())
        if (auto* t = CachedCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (c->IsAlive())
        if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* child : transform_.children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->transform_.parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

 private:
  friend class Transform;
  friend class Scene;
  friend class Component;
  friend struct Instantiator;
  explicit GameObject(Scene* scene, std::string n);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return;
    for (auto& c : components_)
      if (c->IsAlive())
        if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
    for (GameObject* child : transform_.children_) child->CollectInChildren(out, includeInactive);
  }
  void RefreshActiveInHierarchy();
  // Sets the flag and copies it to the components (see Component::SyncWithOwner).
  void SetActiveInHierarchy(bool on);
  // Life-cycle calls are delivered: a scene object, built, in a scene that is not dormant.
  bool LifecycleLive() const;
  void DeliverActivation(Component& c);
  void DeliverDeactivation(Component& c);

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Ref<GameObject> sourceTemplate_;  // counted, so a cached template stays while copies live
  std::vector<std::unique_ptr<GameObject>> templateParts_;  // a template root owns its descendants
  size_t freeAtFlush_ = 0;     // once destroyed: the scene's flush from which its memory may go
};

template <class T>
T* Component::GetComponent() const { return owner_ ? owner_->GetComponent<T>() : nullptr; }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

}  // namespace engine
