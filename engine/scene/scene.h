#pragma once
// A scene owns its objects, steps their behaviours once a frame and carries out destroys at
// the end of the frame. A destroyed object reads as none to its handles from then on, but its
// memory stays for kDeadObjectFlushes more frames, so code that kept a plain pointer or peeks at
// a fallen target's last place reads sound fields meanwhile; then a frame boundary frees it (a
// long-running scene would otherwise grow with every destroy until it unloads).
// A dormant scene (one being loaded) holds its objects without life-cycle calls; Activate
// wakes them all (Awake and OnEnable for every object before any Start).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name, bool dormant = false);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }

  // The scene new objects go to when no parent is given.
  static Scene* Active();
  static void SetActive(Scene* scene);

  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  const std::vector<GameObject*>& roots() const { return roots_; }
  // A live root object by name, or a descendant by path ("Canvas/Panel_Main").
  GameObject* Find(const std::string& path) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* r : roots_)
      if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* r : roots_)
      for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }

  bool isDormant() const { return dormant_; }
  // Ends dormancy: every object active in the hierarchy gets Awake and OnEnable, in creation order.
  void Activate();

  // Fixes which behaviours this frame steps: the ones that exist now. The frame loop calls it for
  // every loaded scene before stepping any, so an object one scene's step creates in another
  // also waits for the next frame. Update calls it itself when the loop did not.
  void BeginFrame();
  // Start (first time) and Update for every behaviour that is enabled on an active object and
  // existed when the frame began.
  void Update();
  // Resumes the routines whose wait is over (after Update, before LateUpdate).
  void RunRoutines();
  void LateUpdate();
  // Carries out the destroys queued during the frame.
  // Also frees the objects destroyed kDeadObjectFlushes flushes ago or earlier.
  void FlushDestroyed();
  static constexpr size_t kDeadObjectFlushes = 300;  // 5 s at 60 Hz
  // How many flushes destroyed objects are held from now on (kDeadObjectFlushes unless set; a
  // figure may hold them for good to compare).
  static void SetDeadObjectFlushes(size_t flushes);
  void QueueDestroy(GameObject* o);
  void QueueDestroy(Component* c);

  // Moves a root object and its tree into this scene (objects kept across scene loads).
  void Adopt(GameObject* root);
  // OnApplicationQuit to every live component.
  void NotifyApplicationQuit();
  // OnDestroy to every live component, then `beforeFree` (objects dead but still in memory), then
  // frees every object.
  void Unload(const std::function<void(Scene&)>& beforeFree = {});

  size_t objectCount() const { return objects_.size(); }
  // Destroyed objects whose memory is still held (at most a few seconds' worth of destroys).
  size_t deadObjectCount() const;
  size_t behaviourCount() const { return behaviours_.size(); }
  // Every object the scene holds, destroyed ones included, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class Component;
  friend class GameObject;
  friend class Transform;
  friend class Behaviour;
  friend struct Instantiator;
  GameObject* NewObject(const std::string& name);
  void RegisterBehaviour(Component* c);
  // Sets the component's step-list flags: it is looked at again from the next walk on.
  void MarkMaybeActive(const Component& c);
  void AddRoutineOwner(Behaviour* b);
  // Drops list entries of behaviours that died or moved to another scene.
  void CompactLists();
  void CompactStepList(std::vector<Component*>& list, std::vector<uint8_t>& flags, uint32_t Component::*slot);
  void RemoveRoot(GameObject* o);
  void AddRoot(GameObject* o);
  void DestroyTree(GameObject* o);
  void DestroyComponentNow(Component* c);
  void KeepDead(GameObject* o);
  void FreeDeadObjects();
  void ForEachLiveComponent(void (*fn)(Component&));

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> behaviours_;
  // The behaviours whose class has a Start, Update or LateUpdate (the Update walk: LateUpdate
  // waits for the first Update turn), and those with a LateUpdate; both in behaviours_' order.
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  // One flag per entry of the lists above: clear once the walk found the behaviour inactive,
  // set again by the behaviour when it may have become active (enabled, or its object active).
  // The walk reads these few bytes instead of every switched-off behaviour.
  std::vector<uint8_t> updateMaybeActive_;
  std::vector<uint8_t> lateMaybeActive_;
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  std::vector<Behaviour*> routineOwners_;
  size_t flushes_ = 0;         // frame boundaries seen
  size_t deadKept_ = 0;        // at most this many destroyed objects still held
  size_t stepCount_ = 0;       // behaviours this frame steps
  bool stepFixed_ = false;     // BeginFrame ran for the coming Update
  bool listsDirty_ = false;
  bool dormant_ = false;
};

// Deferred destroy: takes effect at the end of the frame, with the object's children.
void Destroy(GameObject* o);
void Destroy(Component* c);

// Deep copy of `source` (a template or a scene object) into the parent's scene, else the active
// scene. References inside the copied tree point into the copy; references to anything
// outside it (other templates, scene objects) are kept.
GameObject* Instantiate(const GameObject& source, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject& source, Vector3 position, Vector3 eulerAngles,
                        GameObject* parent = nullptr);

}  // namespace engine
