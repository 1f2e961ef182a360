/*
 * Keeps three things in step for scene objects: who is whose child, where each transform lies in
 * the world, and which components are active. A move marks the transform and its subtree dirty,
 * and the next question recomputes from the parent's kept values. A change of parent or active
 * flag runs down the tree through RefreshActiveInHierarchy, which copies the flag to the
 * components and then delivers Awake, OnEnable and OnDisable. Those callbacks may re-enter this
 * code, so flags are written before a callback and lists it could change are copied or walked by
 * index.
 */
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {

// ---- Component -------------------------------------------------------------------------

Transform& Component::transform() const { return owner_->transform(); }
Scene* Component::scene() const { return owner_ ? owner_->scene() : nullptr; }

// A template counts as inactive here whatever its own flag says, so this never reports its
// components to the scene. Only the step from inactive to active is reported.
void Component::SyncWithOwner() {
  const bool was = ownerActive_;
  ownerActive_ = owner_ && owner_->activeInHierarchy() && !owner_->isTemplate();
  if (ownerActive_ && !was) NoteMaybeActive();
}

void Component::NoteMaybeActive() {
  if (stepScene_ && IsAlive()) stepScene_->MarkMaybeActive(*this);
}

// The flag is stored before any delivery because DeliverActivation reads it. On an inactive object
// only the flag changes, and OnEnable follows when the object becomes active.
void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (on) NoteMaybeActive();
  if (!owner_ || !owner_->LifecycleLive() || !owner_->activeInHierarchy()) return;
  if (on) owner_->DeliverActivation(*this);
  else owner_->DeliverDeactivation(*this);
}

// Climbs the parent links as they stand at the call, so a re-parenting has to note the old tree
// before the link changes and the new tree after.
void NoteTreeChange(const GameObject* at) {
  // A dead object is in no live tree any more: its own note stands for itself.
  const GameObject* root = at;
  while (root && root->IsAlive() && root->transform().parent()) root = root->transform().parent()->gameObject();
  using namespace hierarchy_detail;
  // The slots form a ring: with 32 of them, change 34 overwrites change 2. TreeChangedUnder gives
  // up once more than 32 changes have passed, so it never reads a slot that was reused.
  const uint64_t n = ++treeChanges;
  recentTreeChanges[n % kRecentTreeChanges] = {n, root};
}

// ---- Transform -------------------------------------------------------------------------

namespace {
Vector3 RotateZ(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// A zero divisor gives 0 instead of infinity or NaN, so a parent flattened on one axis still
// yields finite local values, though what lay along that axis is lost.
Vector3 SafeDivide(Vector3 a, Vector3 b) {
  auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

Transform* Transform::parent() const { return parent_ ? &parent_->transform() : nullptr; }

// For linked transforms only. Asking the parent refreshes it first, so the recursion climbs to the
// nearest clean ancestor and leaves the chain above clean. MarkDirty relies on that: a clean child
// under a dirty parent would miss later changes.
void Transform::Refresh() const {
  if (!dirty_) return;
  if (parent_) {
    const Transform& p = parent_->transform_;
    worldPosition_ = p.TransformPoint(localPosition_);
    worldAngle_ = localEuler_.z + p.eulerAngles().z;
    worldScale_ = Vector3::Scale(p.lossyScale(), localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldAngle_ = localEuler_.z;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

void Transform::MarkSubtreeDirty() {
  // Only the first change after its values were read reaches an up-to-date transform (later ones
  // find it or an ancestor dirty and stop): that one is counted.
  if (watched_) ++transform_watch_detail::changes;
  dirty_ = true;
  trigValid_ = false;
  // Rises on the step from clean to dirty, so two local moves with no read between them count
  // once.
  ++worldChanges_;
  for (GameObject* c : children_) c->transform_.MarkDirty();
}

void Transform::Attached() {
  // Copied from the parent, so each parent has to be settled before its children; the recursion
  // below keeps that order.
  linked_ = !parent_ || parent_->transform_.linked_;
  dirty_ = false;  // so that MarkDirty reaches the whole subtree
  MarkDirty();
  for (GameObject* c : children_) c->transform_.Attached();
}

// From here on the world getters walk the parent chain on each call and worldChanges() returns 0,
// until Attached links the subtree again. The watch count rises because values kept by watchers
// can no longer be relied on.
void Transform::Unlink() {
  if (watched_) ++transform_watch_detail::changes;
  linked_ = false;
  for (GameObject* c : children_) c->transform_.Unlink();
}

// Scales, then rotates, then moves. With position (10, 0, 0), angle 90 and scale 2, local (1, 0,
// 0) becomes (2, 0, 0), then (0, 2, 0), then (10, 2, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
  if (!linked_) return position() + RotateZ(Vector3::Scale(lossyScale(), local), eulerAngles().z);
  Refresh();
  const Vector3 v = Vector3::Scale(worldScale_, local);
  if (worldAngle_ == 0) return worldPosition_ + v;
  // Worked out only when a point is really rotated, and kept until the transform is marked dirty.
  // Refresh has to come first, since it sets the angle used here.
  if (!trigValid_) {
    const float r = worldAngle_ * kDeg2Rad;
    cos_ = std::cos(r);
    sin_ = std::sin(r);
    trigValid_ = true;
  }
  return worldPosition_ + Vector3{v.x * cos_ - v.y * sin_, v.x * sin_ + v.y * cos_, v.z};
}

// Undoes TransformPoint in the reverse order: move, rotation, scale. An axis with world scale 0
// comes back as 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return SafeDivide(RotateZ(world - position(), -eulerAngles().z), lossyScale());
}

Vector3 Transform::position() const {
  if (linked_) {
    Refresh();
    return worldPosition_;
  }
  return parent_ ? parent_->transform().TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 world) {
  localPosition_ = parent_ ? parent_->transform().InverseTransformPoint(world) : world;
  MarkDirty();
}

// Only z adds up along the chain; x and y stay local. The sum is not wrapped: 270 under a parent
// at 180 reads 450.
Vector3 Transform::eulerAngles() const {
  Vector3 e = localEuler_;
  if (linked_) {
    Refresh();
    e.z = worldAngle_;
    return e;
  }
  if (!parent_) return e;
  e.z += parent_->transform().eulerAngles().z;
  return e;
}

void Transform::setEulerAngles(Vector3 world) {
  if (parent_) world.z -= parent_->transform().eulerAngles().z;
  localEuler_ = world;
  MarkDirty();
}

Vector3 Transform::lossyScale() const {
  if (linked_) {
    Refresh();
    return worldScale_;
  }
  return parent_ ? Vector3::Scale(parent_->transform().lossyScale(), localScale_) : localScale_;
}

Transform* Transform::GetChild(size_t i) const {
  return i < children_.size() ? &children_[i]->transform() : nullptr;
}

// A transform counts as a child of itself, which is how SetParent also refuses to make an object
// its own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  GameObject* np = newParent ? newParent->gameObject() : nullptr;
  if (np == parent_) return;
  if (!owner_->IsAlive() || (np && !np->IsAlive())) {
    Log::Error("Transform::SetParent: refused for '" + owner_->name + "', a destroyed object takes no part in the hierarchy");
    return;
  }
  if (np && newParent->IsChildOf(this)) {
    Log::Error("Transform::SetParent: refused, the new parent is inside this object's own tree");
    return;
  }
  if (np && np->scene() != owner_->scene()) {
    Log::Error("Transform::SetParent: refused, the new parent belongs to another scene");
    return;
  }
  // Read before the links change, because afterwards these getters would answer relative to the
  // new parent.
  Vector3 worldPos = position(), worldEuler = eulerAngles(), worldScale = lossyScale();
  NoteTreeChange(owner_);  // the tree it leaves
  if (parent_) std::erase(parent_->transform().children_, owner_);
  else if (owner_->scene()) owner_->scene()->RemoveRoot(owner_);
  parent_ = np;
  if (parent_) parent_->transform().children_.push_back(owner_);
  else if (owner_->scene()) owner_->scene()->AddRoot(owner_);
  NoteHierarchyChange(owner_);  // and the one it joins
  Attached();
  if (keepWorld) {
    setPosition(worldPos);
    setEulerAngles(worldEuler);
    // Written directly to the field, hence the MarkDirty after it. World scale 6 under a parent of
    // scale 2 becomes local 3.
    localScale_ = parent_ ? SafeDivide(worldScale, parent_->transform().lossyScale()) : worldScale;
    MarkDirty();
  }
  // Last, so that callbacks it triggers find the object already linked and in its final place.
  owner_->RefreshActiveInHierarchy();
}

void Transform::DetachChildren() {
  // A copy, because each SetParent erases the child from children_.
  auto kids = children_;
  for (GameObject* c : kids) c->transform().SetParent(nullptr, true);
}

// For a root this is its place among the scene's roots. It is also 0 when the object is in no
// list, as with a template root.
int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->transform().children_
                             : (owner_->scene() ? owner_->scene()->roots() : std::vector<GameObject*>{});
  auto it = std::find(list.begin(), list.end(), owner_);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;  // root order carries no meaning
  auto& list = parent_->transform().children_;
  std::erase(list, owner_);
  // The range is taken after the object's own removal: moving A to 5 in A, B, C clamps to 2 and
  // gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, owner_);
  NoteTreeChange(owner_);
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    // Takes the first living child of that name and never backtracks: with two children named
    // Body, a Head under the second is not found. Inactive children match too.
    for (GameObject* c : at->children_)
      if (c->IsAlive() && c->name == part) { next = &c->transform(); break; }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(at);
}

// ---- GameObject ------------------------------------------------------------------------

GameObject::GameObject(Scene* scene, std::string n) : scene_(scene), name(std::move(n)), transform_(this) {}

GameObject::~GameObject() = default;

// A parent that cannot be used is logged and dropped, and the object is still created, as a root.
GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  Scene* scene = parent && parent->scene() ? parent->scene() : Scene::Active();
  if (parent && parent->isTemplate()) {
    Log::Error("GameObject::Create: a template cannot be a parent of a scene object");
    parent = nullptr;
  }
  if (parent && !parent->IsAlive()) {
    Log::Error("GameObject::Create: the parent '" + parent->name + "' is destroyed; '" + name + "' is made a root");
    parent = nullptr;
  }
  return scene->CreateObject(name, parent);
}

std::unique_ptr<GameObject> GameObject::CreateTemplate(const std::string& name) {
  return std::unique_ptr<GameObject>(new GameObject(nullptr, name));
}

GameObject* GameObject::CreateTemplateChild(GameObject& parent, const std::string& name) {
  if (!parent.isTemplate()) {
    Log::Error("GameObject::CreateTemplateChild: the parent is not a template");
    return parent.scene()->CreateObject(name, &parent);
  }
  // The topmost object owns every part of the tree, however deep; the child lists hold plain
  // pointers.
  GameObject* root = &parent;
  while (root->transform_.parent_) root = root->transform_.parent_;
  auto child = std::unique_ptr<GameObject>(new GameObject(nullptr, name));
  GameObject* c = child.get();
  root->templateParts_.push_back(std::move(child));
  c->transform_.parent_ = &parent;
  parent.transform_.children_.push_back(c);
  NoteTreeChange(c);
  c->transform_.Attached();
  c->RefreshActiveInHierarchy();
  return c;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

bool GameObject::LifecycleLive() const { return scene_ && !constructing_ && !scene_->isDormant(); }

// This object's flag reaches all its components before the first callback runs, and its own
// callbacks come before its children's. An object whose own flag is on still ends up inactive
// under an inactive parent.
void GameObject::RefreshActiveInHierarchy() {
  bool was = activeInHierarchy_;
  SetActiveInHierarchy(activeSelf_ && (!transform_.parent_ || transform_.parent_->activeInHierarchy_));
  if (was != activeInHierarchy_ && LifecycleLive() && IsAlive()) {
    // Index loop: a callback may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (!c.IsAlive()) continue;
      if (activeInHierarchy_) {
        DeliverActivation(c);
      } else {
        DeliverDeactivation(c);
        // Leaving the active hierarchy ends a behaviour's routines; disabling it does not.
        if (c.IsBehaviour()) static_cast<Behaviour&>(c).StopAllRoutines();
      }
    }
  }
  // Copied after the callbacks above, so children they attached are included, and a child's
  // callback may re-parent it without upsetting the loop.
  auto kids = transform_.children_;
  for (GameObject* child : kids) child->RefreshActiveInHierarchy();
}

void GameObject::SetActiveInHierarchy(bool on) {
  activeInHierarchy_ = on;
  for (auto& c : components_) c->SyncWithOwner();
}

// Awake runs once in a component's life, even if it is disabled. The conditions are tested after
// it because Awake may disable, deactivate or destroy. enableCalled_ is set before OnEnable so
// that a nested call does not deliver it twice.
void GameObject::DeliverActivation(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (c.enabled_ && !c.enableCalled_ && activeInHierarchy_ && c.IsAlive()) {
    c.enableCalled_ = true;
    c.OnEnable();
  }
}

// OnDisable answers an earlier OnEnable; a component that never got one hears nothing.
void GameObject::DeliverDeactivation(Component& c) {
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.OnDisable();
  }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* c = component.get();
  c->owner_ = this;
  c->SyncWithOwner();
  components_.push_back(std::move(component));
  NoteHierarchyChange(this);
  if (!IsAlive()) {
    // Kept so the caller's pointer stays valid, but it never runs.
    Log::Error("AddComponent: " + std::string(c->TypeName()) + " added to the destroyed object '" + name + "'");
    c->MarkDestroyed();
    return c;
  }
  // Registration comes before activation, so Awake and OnEnable run on a component the scene
  // already knows. While the object is being built by Instantiate, neither happens here.
  if (!isTemplate() && !constructing_) {
    scene_->RegisterBehaviour(c);
    if (activeInHierarchy_ && LifecycleLive()) DeliverActivation(*c);
  }
  return c;
}

}  // namespace engine
