#include "engine/scene/scene.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {

namespace {
Scene* gActiveScene = nullptr;
size_t gDeadObjectFlushes = Scene::kDeadObjectFlushes;

Scene& FallbackScene() {
  static Scene fallback("Untitled");
  return fallback;
}
}  // namespace

Scene::Scene(std::string name, bool dormant) : name_(std::move(name)), dormant_(dormant) {}

Scene::~Scene() {
  Unload();
  if (gActiveScene == this) gActiveScene = nullptr;
}

Scene* Scene::Active() {
  if (!gActiveScene) gActiveScene = &FallbackScene();
  return gActiveScene;
}

void Scene::SetActive(Scene* scene) { gActiveScene = scene; }

GameObject* Scene::NewObject(const std::string& name) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(this, name)));
  return objects_.back().get();
}

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
  GameObject* o = NewObject(name);
  if (parent && parent->scene() == this) {
    o->transform_.parent_ = parent;
    parent->transform_.children_.push_back(o);
    NoteTreeChange(o);
    o->transform_.Attached();
  } else {
    roots_.push_back(o);
  }
  o->SetActiveInHierarchy(o->activeSelf_ && (!parent || parent->activeInHierarchy_));
  return o;
}

void Scene::AddRoot(GameObject* o) {
  if (std::find(roots_.begin(), roots_.end(), o) == roots_.end()) roots_.push_back(o);
}

void Scene::RemoveRoot(GameObject* o) { std::erase(roots_, o); }

GameObject* Scene::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (GameObject* r : roots_) {
    if (!r->IsAlive() || r->name != head) continue;
    if (slash == std::string::npos) return r;
    if (Transform* t = r->transform().Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

void Scene::RegisterBehaviour(Component* c) {
  if (!c->IsBehaviour()) return;
  behaviours_.push_back(c);
  const uint8_t hooks = c->StepHooks();
  if (!hooks) return;
  // Moved here from another scene: that scene keeps stepping its old entry until it compacts
  // its lists, and hears no more from the behaviour, so the old entry is looked at every time.
  if (c->stepScene_ && c->stepScene_ != this) c->stepScene_->MarkMaybeActive(*c);
  c->stepScene_ = this;
  c->updateSlot_ = static_cast<uint32_t>(updaters_.size());
  updaters_.push_back(c);
  updateMaybeActive_.push_back(1);
  if (hooks & Component::kLateUpdateHook) {
    c->lateSlot_ = static_cast<uint32_t>(lateUpdaters_.size());
    lateUpdaters_.push_back(c);
    lateMaybeActive_.push_back(1);
  }
}

void Scene::MarkMaybeActive(const Component& c) {
  if (c.updateSlot_ < updaters_.size() && updaters_[c.updateSlot_] == &c) updateMaybeActive_[c.updateSlot_] = 1;
  if (c.lateSlot_ < lateUpdaters_.size() && lateUpdaters_[c.lateSlot_] == &c) lateMaybeActive_[c.lateSlot_] = 1;
}

void Scene::AddRoutineOwner(Behaviour* b) {
  if (b->inRoutineList_) return;
  b->inRoutineList_ = true;
  routineOwners_.push_back(b);
}

void Scene::Activate() {
  if (!dormant_) return;
  dormant_ = false;
  // A copy of the list: an Awake may move its tree to another scene (kept across loads), which
  // takes it out of objects_. Objects an Awake creates wake as they come, the scene being live.
  std::vector<GameObject*> sleeping;
  sleeping.reserve(objects_.size());
  for (auto& o : objects_) sleeping.push_back(o.get());
  for (GameObject* o : sleeping) {
    if (!o->IsAlive() || !o->activeInHierarchy_) continue;
    for (size_t k = 0; k < o->components_.size(); ++k)
      if (o->components_[k]->IsAlive()) o->DeliverActivation(*o->components_[k]);
  }
}

void Scene::BeginFrame() {
  // Entries of behaviours that moved to another scene since the last step go now, or both
  // scenes would step them.
  CompactLists();
  stepCount_ = updaters_.size();
  stepFixed_ = true;
}

void Scene::Update() {
  if (dormant_) return;
  if (!stepFixed_) BeginFrame();
  stepFixed_ = false;
  // Behaviours added since BeginFrame wait for the next frame; removals happen at flush, so the
  // list only grows during the frame.
  const size_t count = std::min(stepCount_, updaters_.size());
  // An entry found inactive is skipped until its behaviour says it may be active again: the
  // flag is set by the only two writers of the condition (Component::setEnabled and the
  // object's activity, Component::SyncWithOwner), and the condition itself is still checked.
  for (size_t i = 0; i < count; ++i) {
    if (!updateMaybeActive_[i]) continue;
    Component* b = updaters_[i];
    if (!b->isActiveAndEnabled()) {
      if (b->stepScene_ == this) updateMaybeActive_[i] = 0;
      continue;
    }
    if (!b->started_) {
      b->started_ = true;
      b->Start();
      if (!b->isActiveAndEnabled()) continue;
    }
    b->Update();
  }
}

void Scene::RunRoutines() {
  if (dormant_) return;
  const size_t count = routineOwners_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = routineOwners_[i];
    if (!b->IsAlive() || b->scene() != this) continue;
    b->TickRoutines();
    if (b->routines_.empty()) listsDirty_ = true;
  }
  CompactLists();
}

void Scene::LateUpdate() {
  if (dormant_) return;
  const size_t count = lateUpdaters_.size();
  for (size_t i = 0; i < count; ++i) {
    if (!lateMaybeActive_[i]) continue;
    Component* b = lateUpdaters_[i];
    if (!b->isActiveAndEnabled()) {
      if (b->stepScene_ == this) lateMaybeActive_[i] = 0;
      continue;
    }
    // A behaviour moved to another scene this frame is late-updated there. (A live behaviour's
    // step scene is its object's scene: a move registers it in the new one.)
    if (b->started_ && b->stepScene_ == this) b->LateUpdate();
  }
}

void Scene::QueueDestroy(GameObject* o) {
  if (!o || !o->IsAlive() || o->destroyQueued_) return;
  o->destroyQueued_ = true;
  destroyObjects_.push_back(o);
}

void Scene::QueueDestroy(Component* c) {
  if (!c || !c->IsAlive() || c->destroyQueued_) return;
  c->destroyQueued_ = true;
  destroyComponents_.push_back(c);
}

void Scene::DestroyComponentNow(Component* c) {
  if (!c->IsAlive()) return;
  c->gameObject()->DeliverDeactivation(*c);
  if (c->IsBehaviour()) static_cast<Behaviour*>(c)->StopAllRoutines();
  if (c->awoken_) c->OnDestroy();
  c->MarkDestroyed();
  NoteHierarchyChange(c->gameObject());
  if (c->IsBehaviour()) listsDirty_ = true;
}

void Scene::DestroyTree(GameObject* o) {
  if (!o->IsAlive()) return;
  for (size_t i = 0; i < o->components_.size(); ++i) DestroyComponentNow(o->components_[i].get());
  o->MarkDestroyed();
  NoteTreeChange(o);
  KeepDead(o);
  auto kids = o->transform_.children_;
  for (GameObject* child : kids) DestroyTree(child);
}

void Scene::FlushDestroyed() {
  // OnDestroy may queue more destroys: keep going until the queues stay empty.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (Component* c : components) DestroyComponentNow(c);
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (GameObject* o : objects) {
      if (!o->IsAlive()) continue;
      // Leave the parent (or the root list) first, so the hierarchy no longer shows it.
      if (GameObject* p = o->transform_.parent_) {
        std::erase(p->transform_.children_, o);
        NoteTreeChange(p);
        o->transform_.Unlink();
      } else {
        RemoveRoot(o);
      }
      DestroyTree(o);
    }
  }
  CompactLists();
  ++flushes_;
  // A pass over the objects every second, once something is due: cheaper than freeing one by one.
  if (deadKept_ > 0 && flushes_ % 60 == 0) FreeDeadObjects();
}

void Scene::SetDeadObjectFlushes(size_t flushes) { gDeadObjectFlushes = flushes; }

void Scene::KeepDead(GameObject* o) {
  const size_t room = SIZE_MAX - flushes_;
  o->freeAtFlush_ = flushes_ + std::min(gDeadObjectFlushes, room);
  ++deadKept_;
}

void Scene::FreeDeadObjects() {
  // Behaviour lists were compacted at the flush that destroyed these, and a destroyed tree has
  // left its parent, so nothing the scene walks points at them.
  std::vector<std::unique_ptr<GameObject>> kept, freed;
  kept.reserve(objects_.size());
  deadKept_ = 0;
  for (auto& o : objects_) {
    const bool due = !o->IsAlive() && o->freeAtFlush_ <= flushes_;
    if (!o->IsAlive() && !due) ++deadKept_;
    (due ? freed : kept).push_back(std::move(o));
  }
  objects_ = std::move(kept);
  // Children before the parents they were made under (reverse creation order), as at unload.
  while (!freed.empty()) freed.pop_back();
}

size_t Scene::deadObjectCount() const {
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->IsAlive(); }));
}

void Scene::CompactStepList(std::vector<Component*>& list, std::vector<uint8_t>& flags, uint32_t Component::*slot) {
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!c->IsAlive() || c->scene() != this) continue;
    list[kept] = c;
    flags[kept] = flags[i];
    if (c->stepScene_ == this) c->*slot = static_cast<uint32_t>(kept);
    ++kept;
  }
  list.resize(kept);
  flags.resize(kept);
}

void Scene::CompactLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  auto gone = [this](Component* c) { return !c->IsAlive() || c->scene() != this; };
  std::erase_if(behaviours_, gone);
  CompactStepList(updaters_, updateMaybeActive_, &Component::updateSlot_);
  CompactStepList(lateUpdaters_, lateMaybeActive_, &Component::lateSlot_);
  std::erase_if(routineOwners_, [&](Behaviour* b) {
    if (gone(b)) return true;  // its flag now belongs to the scene that holds it, if any
    if (b->runningRoutineCount() > 0) return false;
    b->inRoutineList_ = false;
    return true;
  });
}

void Scene::Adopt(GameObject* root) {
  if (!root) return;
  Scene* from = root->scene_;
  if (from == this || !from) return;
  if (root->transform_.parent_) root->transform().SetParent(nullptr, true);
  std::vector<GameObject*> tree;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    tree.push_back(o);
    for (GameObject* c : o->transform_.children_) stack.push_back(c);
  }
  for (GameObject* o : tree) {
    auto it = std::find_if(from->objects_.begin(), from->objects_.end(), [o](auto& p) { return p.get() == o; });
    if (it == from->objects_.end()) continue;
    objects_.push_back(std::move(*it));
    from->objects_.erase(it);
    o->scene_ = this;
    if (!o->IsAlive()) KeepDead(o);  // counted from this scene's frames now
    // Pending destroys follow the object, so they still happen at the end of this frame.
    if (std::erase(from->destroyObjects_, o) > 0) destroyObjects_.push_back(o);
    for (auto& c : o->components_) {
      if (std::erase(from->destroyComponents_, c.get()) > 0) destroyComponents_.push_back(c.get());
      if (!c->IsBehaviour() || !c->IsAlive()) continue;
      // The old scene keeps its entry until its next compaction, so a frame that is stepping it
      // still steps this behaviour once; the new scene steps it from the next frame.
      RegisterBehaviour(c.get());
      auto* b = static_cast<Behaviour*>(c.get());
      if (b->inRoutineList_) {
        b->inRoutineList_ = false;
        AddRoutineOwner(b);
      }
    }
  }
  from->listsDirty_ = true;
  from->RemoveRoot(root);
  AddRoot(root);
  // Out of a scene still being loaded into a live one: the tree wakes now.
  if (from->dormant_ && !dormant_) {
    for (GameObject* o : tree) {
      if (!o->IsAlive() || !o->activeInHierarchy_) continue;
      for (size_t k = 0; k < o->components_.size(); ++k)
        if (o->components_[k]->IsAlive()) o->DeliverActivation(*o->components_[k]);
    }
  }
}

void Scene::NotifyApplicationQuit() {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (!o->IsAlive()) continue;
    for (size_t k = 0; k < o->components_.size(); ++k)
      if (o->components_[k]->IsAlive() && o->components_[k]->awoken_) o->components_[k]->OnApplicationQuit();
  }
}

void Scene::Unload(const std::function<void(Scene&)>& beforeFree) {
  // Every object is still in memory while OnDestroy runs, so callbacks may read each other.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (!o->IsAlive()) continue;
    for (size_t k = 0; k < o->components_.size(); ++k) DestroyComponentNow(o->components_[k].get());
    o->MarkDestroyed();
    NoteTreeChange(o);
  }
  if (beforeFree) beforeFree(*this);
  destroyObjects_.clear();
  destroyComponents_.clear();
  behaviours_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  updateMaybeActive_.clear();
  lateMaybeActive_.clear();
  routineOwners_.clear();
  roots_.clear();
  // Freed in reverse creation order, children before the parents they were made under; moved
  // out first so a destructor that looks at the scene finds it empty.
  auto objects = std::move(objects_);
  objects_.clear();
  while (!objects.empty()) objects.pop_back();
  stepCount_ = 0;
  stepFixed_ = false;
}

void Destroy(GameObject* o) {
  if (!o) return;
  if (o->isTemplate()) {
    Log::Error("Destroy: templates are not destroyed by the game (object " + o->name + ")");
    return;
  }
  o->scene()->QueueDestroy(o);
}

void Destroy(Component* c) {
  if (!c || !c->gameObject()) return;
  if (c->gameObject()->isTemplate()) return;
  c->scene()->QueueDestroy(c);
}

// ---- Instantiate ------------------------------------------------------------------------

namespace {
struct CloneMap {
  std::unordered_map<const Object*, Object*> map;
  std::vector<GameObject*> created;
};
struct Pose {
  Vector3 position, euler;
};
}  // namespace

struct Instantiator {
  static GameObject* CloneTree(const GameObject& src, Scene* scene, GameObject* parent, CloneMap& m);
  static GameObject* Run(const GameObject& source, GameObject* parent, const Pose* pose);
};

GameObject* Instantiator::CloneTree(const GameObject& src, Scene* scene, GameObject* parent, CloneMap& m) {
  GameObject* copy = scene->NewObject(src.name);
  copy->constructing_ = true;
  copy->tag = src.tag;
  copy->layer = src.layer;
  copy->activeSelf_ = src.activeSelf_;
  copy->transform_.localPosition_ = src.transform_.localPosition_;
  copy->transform_.localEuler_ = src.transform_.localEuler_;
  copy->transform_.localScale_ = src.transform_.localScale_;
  if (parent) {
    copy->transform_.parent_ = parent;
    parent->transform_.children_.push_back(copy);
  }
  m.map[&src] = copy;
  m.created.push_back(copy);
  for (auto& c : src.components_) {
    if (!c->IsAlive()) continue;
    auto clone = c->Clone();
    clone->owner_ = copy;
    clone->SyncWithOwner();
    m.map[c.get()] = clone.get();
    copy->components_.push_back(std::move(clone));
  }
  for (GameObject* child : src.transform_.children_)
    if (child->IsAlive()) CloneTree(*child, scene, copy, m);
  return copy;
}

namespace {

// Points every reference that targets the source tree at the matching copy.
class RemapVisitor final : public FieldVisitor {
 public:
  using FieldVisitor::Field;
  explicit RemapVisitor(const CloneMap& m) : m_(m) {}
  void Field(const char*, RefBase& ref) override { Remap(ref); }
  void Field(const char*, RefList& list) override {
    for (size_t i = 0; i < list.Size(); ++i) Remap(list.At(i));
  }

 private:
  void Remap(RefBase& ref) {
    auto it = m_.map.find(ref.PeekObject());
    if (it != m_.map.end()) ref.SetObject(it->second);
  }
  const CloneMap& m_;
};

}  // namespace

GameObject* Instantiator::Run(const GameObject& source, GameObject* parent, const Pose* pose) {
  if (parent && parent->isTemplate()) parent = nullptr;
  Scene* scene = parent ? parent->scene() : Scene::Active();
  if (parent && !parent->IsAlive()) {
    Log::Error("Instantiate: the parent '" + parent->name + "' is destroyed; the copy of '" + source.name + "' is made a root");
    parent = nullptr;
  }
  CloneMap m;
  // Built apart and attached after: the parent may lie inside the source's own tree, which
  // must not see the copy while it is being walked.
  GameObject* root = CloneTree(source, scene, nullptr, m);
  if (parent) {
    root->transform_.parent_ = parent;
    parent->transform_.children_.push_back(root);
  } else {
    scene->AddRoot(root);
  }
  NoteTreeChange(root);
  root->transform_.Attached();
  root->sourceTemplate_ = source.isTemplate() ? Ref<GameObject>(const_cast<GameObject*>(&source)) : source.sourceTemplate_;
  if (pose) {
    root->transform().setPosition(pose->position);
    root->transform().setEulerAngles(pose->euler);
  }

  RemapVisitor remap(m);
  for (GameObject* o : m.created)
    for (auto& c : o->components_) c->VisitFields(remap);

  // Life cycle only now, so every Awake sees a complete, placed and remapped tree.
  for (GameObject* o : m.created) {
    o->constructing_ = false;
    GameObject* p = o->transform_.parent_;
    o->SetActiveInHierarchy(o->activeSelf_ && (!p || p->activeInHierarchy_));
    for (auto& c : o->components_) scene->RegisterBehaviour(c.get());
  }
  if (scene->isDormant()) return root;  // woken when the scene activates
  for (GameObject* o : m.created) {
    if (!o->activeInHierarchy_ || !o->IsAlive()) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) o->DeliverActivation(*o->components_[i]);
  }
  return root;
}

GameObject* Instantiate(const GameObject& source, GameObject* parent) {
  return Instantiator::Run(source, parent, nullptr);
}

GameObject* Instantiate(const GameObject& source, Vector3 position, Vector3 eulerAngles, GameObject* parent) {
  Pose pose{position, eulerAngles};
  return Instantiator::Run(source, parent, &pose);
}

}  // namespace engine
