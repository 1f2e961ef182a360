#pragma once
// Scenes by name. One scene is active at a time; a second, persistent scene holds the objects
// kept across loads (DontDestroyOnLoad). Both are stepped every frame.
//
// LoadScene(name) takes effect at the end of the frame: the active scene unloads (OnDestroy,
// memory freed), the new one is built and woken, and becomes active. LoadSceneAsync builds the
// new scene over later frames while the old one plays on; its progress rises to 0.9 and holds
// there while allowSceneActivation is false; once allowed, the switch happens at the end of a
// frame, progress reads 1 and isDone turns true.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace engine {

// A scene being built step by step. Advance builds the next part into `scene` (dormant: no
// life-cycle calls yet; it is the active scene while Advance runs, so GameObject::Create and
// Instantiate land in it) and returns the share done so far, from 0 to 1.
class SceneLoadJob {
 public:
  virtual ~SceneLoadJob() = default;
  virtual float Advance(Scene& scene) = 0;
};

// Where scenes that were not registered by name come from (the resources room installs one
// that reads content/Scenes/<name>.json).
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual bool Has(const std::string& name) const = 0;
  virtual std::unique_ptr<SceneLoadJob> Begin(const std::string& name) = 0;
};

class AsyncOperation {
 public:
  // 0 to 0.9 while loading, 0.9 while loaded and held back, 1 once active.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // True when the scene does not exist (the operation is done and nothing changes).
  bool failed() const { return failed_; }
  const std::string& sceneName() const { return name_; }
  // While false the loaded scene waits at 0.9; may be set at any time.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string name_;
  float progress_ = 0;
  bool loaded_ = false;
  bool done_ = false;
  bool failed_ = false;
  std::unique_ptr<SceneLoadJob> job_;
  std::unique_ptr<Scene> scene_;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  using UnloadHook = std::function<void(Scene&)>;

  // A scene made by code. Registered names win over the scene source.
  static void Register(const std::string& name, Builder builder);
  static void SetSource(std::shared_ptr<SceneSource> source);
  static bool Exists(const std::string& name);

  static void LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  static Scene* GetActiveScene() { return Scene::Active(); }
  static Scene& PersistentScene();
  // Moves the object (detached from its parent) and its children to the persistent scene.
  static void DontDestroyOnLoad(GameObject* o);
  static void DontDestroyOnLoad(Component* c);
  // The scenes stepped each frame: the active one, then the persistent one.
  static std::vector<Scene*> LoadedScenes();

  // Called for every scene that unloads, after its OnDestroy calls and before its memory is
  // freed (objects read as destroyed; their scene() is still this scene). Returns an id.
  static int AddSceneUnloadedHook(UnloadHook hook);
  static void RemoveSceneUnloadedHook(int id);

  // The frame's scene phases, in the order the loop runs them.
  static void BeginFrame();
  static void Update();
  static void RunRoutines();
  static void LateUpdate();
  static void FlushDestroyed();
  // Advances the background load and applies the scene changes asked for during the frame.
  static void ApplySceneChanges();
  // All of the above, in order (tests and simple loops).
  static void StepFrame();

  // OnApplicationQuit to every live component of every loaded scene.
  static void NotifyApplicationQuit();
  // Unloads the active and the persistent scene and drops pending loads (shutdown).
  static void UnloadAll();
  // UnloadAll, and forgets registrations, the source and the hooks (tests).
  static void Reset();

 private:
  static void AdvanceBackgroundLoad();
  static void DropLoad(AsyncOperation& op);
};

}  // namespace engine
