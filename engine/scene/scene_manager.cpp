/*
 * Load requests are only recorded during a frame and carried out by ApplySceneChanges, after the
 * frame phases have run over the active and persistent scenes. A plain load leaves a name, while a
 * background load queues an operation whose job is advanced one step per frame. Both get their job
 * from BeginJob, unload the old scene through the hooks, then activate the new one. The shared
 * State owns the scenes, the queue and the hooks, so the order in which its pointers are moved and
 * Scene::SetActive is called matters.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>

#include "engine/core/log.h"

namespace engine {

namespace {

// Wraps a registered builder as a job that finishes in one Advance call, so code-made scenes and
// source scenes share the same loading path.
class BuilderJob final : public SceneLoadJob {
 public:
  explicit BuilderJob(SceneManager::Builder b) : builder_(std::move(b)) {}
  float Advance(Scene& scene) override {
    if (builder_) builder_(scene);
    return 1;
  }

 private:
  SceneManager::Builder builder_;
};

struct State {
  std::map<std::string, SceneManager::Builder> builders;
  std::shared_ptr<SceneSource> source;
  // Null while the active scene is one the manager did not create, so Scene::Active() and this
  // pointer can differ.
  std::unique_ptr<Scene> active;      // the active scene when the manager made it
  std::unique_ptr<Scene> persistent;
  std::optional<std::string> pendingLoad;
  std::deque<std::shared_ptr<AsyncOperation>> loads;
  std::vector<std::pair<int, SceneManager::UnloadHook>> hooks;
  int nextHookId = 1;
};

State& S() {
  static State state;
  return state;
}

// Returns null for an unknown name, which callers must check. The builder is copied into the job,
// so registering the name again does not alter a load already begun.
std::unique_ptr<SceneLoadJob> BeginJob(const std::string& name) {
  State& s = S();
  if (auto it = s.builders.find(name); it != s.builders.end()) return std::make_unique<BuilderJob>(it->second);
  if (s.source && s.source->Has(name)) return s.source->Begin(name);
  return nullptr;
}

// Runs one step of a job with the scene it builds as the active scene.
float AdvanceJob(SceneLoadJob& job, Scene& scene) {
  // During a background load the old scene is still playing, so it must be the active one again
  // once the step ends.
  Scene* previous = Scene::Active();
  Scene::SetActive(&scene);
  float done = job.Advance(scene);
  Scene::SetActive(previous);
  return done;
}

void UnloadWithHooks(Scene& scene) {
  // A copy: a hook may remove itself.
  auto hooks = S().hooks;
  // The hooks run from the copied list, so one removed during this unload is still called this
  // time and is gone from the next.
  scene.Unload([&](Scene& sc) {
    for (auto& [id, hook] : hooks) hook(sc);
  });
}

// Unloads the active scene and makes `next` active and awake.
void SwitchTo(std::unique_ptr<Scene> next) {
  State& s = S();
  Scene* old = Scene::Active();
  UnloadWithHooks(*old);
  // Empty when the manager did not own the old scene. Otherwise the old scene is freed before
  // Activate, so waking objects run with its memory already gone.
  std::unique_ptr<Scene> keepOld = std::move(s.active);  // freed once the new scene is in place
  s.active = std::move(next);
  Scene::SetActive(s.active.get());
  keepOld.reset();
  s.active->Activate();
}

void ApplyPendingLoad() {
  State& s = S();
  if (!s.pendingLoad) return;
  std::string name = std::move(*s.pendingLoad);
  s.pendingLoad.reset();
  // The job is looked up before anything unloads, so a name that can no longer be resolved leaves
  // the current scene running.
  auto job = BeginJob(name);
  if (!job) {
    Log::Error("SceneManager: no scene named '" + name + "'");
    return;
  }
  // The old scene goes first, so the new one is built without it.
  UnloadWithHooks(*Scene::Active());
  auto scene = std::make_unique<Scene>(name, true);
  Scene::SetActive(scene.get());
  // The whole job runs within this one call. The step limit keeps a job that never reports 1 from
  // looping forever.
  for (int step = 0; step < 100000 && AdvanceJob(*job, *scene) < 1; ++step) {
  }
  s.active = std::move(scene);
  Scene::SetActive(s.active.get());
  s.active->Activate();
}

}  // namespace

void SceneManager::AdvanceBackgroundLoad() {
  State& s = S();
  if (s.loads.empty()) return;
  // Only the front operation advances. One held back by allowSceneActivation therefore also holds
  // up those queued behind it.
  AsyncOperation& op = *s.loads.front();
  if (!op.loaded_) {
    float done = AdvanceJob(*op.job_, *op.scene_);
    // Loading fills the first 0.9 of the progress: a job reporting 0.5 gives 0.45. The clamp keeps
    // a share outside 0 to 1 from leaving that range.
    op.progress_ = 0.9f * std::clamp(done, 0.0f, 1.0f);
    if (done >= 1) {
      op.loaded_ = true;
      op.progress_ = 0.9f;
      op.job_.reset();
    }
  }
  // Tested in the same call that finishes loading, so a one-step scene can load and activate in a
  // single frame.
  if (op.loaded_ && op.allowSceneActivation) {
    auto keep = s.loads.front();  // the caller may have dropped its handle
    s.loads.pop_front();
    SwitchTo(std::move(keep->scene_));
    // Set after SwitchTo, so code run while the new scene wakes still sees the operation as not
    // done.
    keep->progress_ = 1;
    keep->done_ = true;
  }
}

void SceneManager::Register(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }

void SceneManager::SetSource(std::shared_ptr<SceneSource> source) { S().source = std::move(source); }

bool SceneManager::Exists(const std::string& name) {
  State& s = S();
  return s.builders.count(name) > 0 || (s.source && s.source->Has(name));
}

void SceneManager::LoadScene(const std::string& name) {
  if (!Exists(name)) {
    Log::Error("SceneManager: no scene named '" + name + "'");
    return;
  }
  // One slot: a second request in the same frame replaces the first, and only the last name loads.
  S().pendingLoad = name;
}

// The partly built scene goes through the unload hooks like any other. The operation object itself
// survives for as long as a caller holds its handle.
void SceneManager::DropLoad(AsyncOperation& op) {
  if (op.scene_) UnloadWithHooks(*op.scene_);
  op.scene_.reset();
  op.job_.reset();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = name;
  op->job_ = BeginJob(name);
  if (!op->job_) {
    Log::Error("SceneManager: no scene named '" + name + "'");
    // A failed operation never enters the queue. It is returned already done, with progress still
    // 0, so a caller waiting on isDone does not wait forever.
    op->failed_ = true;
    op->done_ = true;
    return op;
  }
  op->scene_ = std::make_unique<Scene>(name, true);
  S().loads.push_back(op);
  return op;
}

Scene& SceneManager::PersistentScene() {
  State& s = S();
  if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  return *s.persistent;
}

void SceneManager::DontDestroyOnLoad(GameObject* o) {
  if (!o) return;
  if (o->isTemplate()) {
    Log::Error("DontDestroyOnLoad: '" + o->name + "' is a template, not a scene object");
    return;
  }
  PersistentScene().Adopt(o);
}

void SceneManager::DontDestroyOnLoad(Component* c) {
  if (c) DontDestroyOnLoad(c->gameObject());
}

// Builds a new list on each call and creates the persistent scene if it does not exist yet.
std::vector<Scene*> SceneManager::LoadedScenes() { return {Scene::Active(), &PersistentScene()}; }

int SceneManager::AddSceneUnloadedHook(UnloadHook hook) {
  State& s = S();
  int id = s.nextHookId++;
  s.hooks.emplace_back(id, std::move(hook));
  return id;
}

// An id that matches no hook removes nothing.
void SceneManager::RemoveSceneUnloadedHook(int id) {
  std::erase_if(S().hooks, [id](auto& h) { return h.first == id; });
}

void SceneManager::BeginFrame() {
  for (Scene* s : LoadedScenes()) s->BeginFrame();
}
void SceneManager::Update() {
  for (Scene* s : LoadedScenes()) s->Update();
}
void SceneManager::RunRoutines() {
  for (Scene* s : LoadedScenes()) s->RunRoutines();
}
void SceneManager::LateUpdate() {
  for (Scene* s : LoadedScenes()) s->LateUpdate();
}
void SceneManager::FlushDestroyed() {
  for (Scene* s : LoadedScenes()) s->FlushDestroyed();
}

void SceneManager::ApplySceneChanges() {
  // A pending load is applied before the background one. If both are due in one frame, the
  // background scene replaces the one just loaded.
  ApplyPendingLoad();
  AdvanceBackgroundLoad();
}

void SceneManager::StepFrame() {
  BeginFrame();
  Update();
  RunRoutines();
  LateUpdate();
  FlushDestroyed();
  ApplySceneChanges();
}

void SceneManager::NotifyApplicationQuit() {
  for (Scene* s : LoadedScenes()) s->NotifyApplicationQuit();
}

void SceneManager::UnloadAll() {
  State& s = S();
  s.pendingLoad.reset();
  // Background scenes unload before the active and persistent ones, while the hooks are still
  // registered.
  for (auto& op : s.loads) DropLoad(*op);
  s.loads.clear();
  UnloadWithHooks(*Scene::Active());
  if (s.persistent) UnloadWithHooks(*s.persistent);
  if (s.active) {
    s.active.reset();
    // Scene::Active() would otherwise keep pointing at the scene just freed.
    Scene::SetActive(nullptr);
  }
}

void SceneManager::Reset() {
  // Comes first so the hooks still hear these unloads. nextHookId is not reset, so an id from
  // before the reset cannot remove a hook added later.
  UnloadAll();
  State& s = S();
  s.builders.clear();
  s.source.reset();
  s.hooks.clear();
  Scene::SetActive(nullptr);
}

}  // namespace engine
