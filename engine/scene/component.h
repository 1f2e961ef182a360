#pragma once
// Components live on a GameObject. Behaviours are components with a per-frame step.
// Life cycle (only for objects in a scene; templates get none):
//   Awake      once, when the object is first active in the hierarchy (at instantiate if active)
//   OnEnable   each time the component becomes enabled on an active object
//   Start      once, before the first Update; a behaviour created during a frame starts next frame
//   Update     every frame while enabled on an active object
//   LateUpdate after every Update of the frame
//   OnDisable  each time it stops being enabled-and-active (also just before destroy)
//   OnDestroy  once, when a destroy takes effect or the scene unloads
//   OnApplicationQuit  once, when the application quits in order
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
struct Instantiator;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  Scene* scene() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const { return enabled_ && ownerActive_ && IsAlive(); }

  // The type name that templates use for this component.
  virtual const char* TypeName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Lists the template fields (m_ values and references) once; see FieldVisitor.
  virtual void VisitFields(FieldVisitor&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}

  virtual bool IsBehaviour() const { return false; }

  // The frame steps a class overrides: the scene walks only the behaviours that have one, so
  // the many that only draw (or only hold data) cost the frame nothing.
  enum StepHook : uint8_t { kStartHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllHooks = 7 };
  virtual uint8_t StepHooks() const { return kAllHooks; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

 protected:
  Component() = default;
  // A copy belongs to no object until it is added to one, and has not awoken or started.
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class GameObject;
  friend class Scene;
  friend struct Instantiator;
  // Copies the owner's activity: the frame walk asks every behaviour each frame, and reading
  // it here spares a visit to the owner for the many that are switched off.
  void SyncWithOwner();
  // Tells the scene that steps this behaviour that it may have become active (see Scene).
  void NoteMaybeActive();

  static constexpr uint32_t kNoSlot = UINT32_MAX;
  GameObject* owner_ = nullptr;
  Scene* stepScene_ = nullptr;      // the scene whose step lists hold it, at these places
  uint32_t updateSlot_ = kNoSlot;
  uint32_t lateSlot_ = kNoSlot;
  bool enabled_ = true;
  bool ownerActive_ = false;  // the owner is active in the hierarchy of a scene (not a template)
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyQueued_ = false;
};

class Behaviour : public Component {
 public:
  ~Behaviour() override;
  bool IsBehaviour() const final { return true; }

  // Runs `routine` now up to its first co_await, then in later frames (see routine.h). Refused,
  // with a log line, on a template or an object that is not active in the hierarchy.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& routine);
  void StopAllRoutines();
  size_t runningRoutineCount() const;

 protected:
  Behaviour() = default;
  // A copy starts with no routines of its own.
  Behaviour(const Behaviour& o) : Component(o) {}

 private:
  friend class Scene;
  friend class GameObject;
  struct RunningRoutine {
    Routine::Handle handle;
    std::shared_ptr<RoutineState> state;
  };
  // Resumes every routine whose wait is over; called once a frame by the scene.
  void TickRoutines();
  void Resume(Routine::Handle handle, const std::shared_ptr<RoutineState>& state);
  // Frees the coroutines that have finished or were stopped (never one that is running).
  void ReleaseFinishedRoutines();

  std::vector<RunningRoutine> routines_;
  int resuming_ = 0;            // routines of this behaviour on the call stack
  bool inRoutineList_ = false;  // listed in its scene's routine owners
};

// Gives a component its type name and copy. Use as: class Block : public ComponentOf<Block, Behaviour>.
template <class Derived, class Base = Behaviour>
class ComponentOf : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  const char* TypeName() const override { return Derived::kTypeName; }
  uint8_t StepHooks() const override {
    // A class derived from Derived may add steps of its own.
    if (typeid(*this) != typeid(Derived)) return Component::kAllHooks;
    using Empty = void (Component::*)();
    uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&Derived::Start), Empty>) hooks |= Component::kStartHook;
    if constexpr (!std::is_same_v<decltype(&Derived::Update), Empty>) hooks |= Component::kUpdateHook;
    if constexpr (!std::is_same_v<decltype(&Derived::LateUpdate), Empty>) hooks |= Component::kLateUpdateHook;
    return hooks;
  }

 protected:
  ComponentOf() = default;
  ComponentOf(const ComponentOf&) = default;
};

}  // namespace engine
