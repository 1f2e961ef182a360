#pragma once
// The whole game in one test: the real engine loop, headless, from the first loading scene, with
// scripted input. Each GameRun is one process start (its own data directory holds the saves).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/offscreen.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/headless_platform.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "engine/services/rewarded_video.h"
#include "engine/services/social.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/scene/game_app.h"
#include "game/core/scene/loading_scene.h"
#include "game/data/save/player_data.h"
#include "game/stage/stage_manager.h"

namespace flow_test {

// Applies queued input after the frame's events are read, as a player's clicks would arrive.
class ScriptedPlatform final : public engine::Platform {
 public:
  explicit ScriptedPlatform(std::unique_ptr<engine::Platform> inner) : inner_(std::move(inner)) {}
  bool PumpEvents() override {
    bool ok = inner_->PumpEvents();
    auto queued = std::move(queued_);
    queued_.clear();
    for (auto& f : queued) f();
    return ok;
  }
  // With drawEveryFrame off only the frame after DrawNextFrame() is drawn (screenshot tests step
  // many frames they never look at).
  void Present(const std::vector<engine::Scene*>& scenes) override {
    if (!drawEveryFrame && !drawNext_) return;
    drawNext_ = false;
    inner_->Present(scenes);
  }
  void DrawNextFrame() { drawNext_ = true; }
  bool drawEveryFrame = true;
  bool SaveScreenshot(const std::filesystem::path& file) override { return inner_->SaveScreenshot(file); }
  bool IsHeadless() const override { return inner_->IsHeadless(); }
  double Now() const override { return inner_->Now(); }
  void Queue(std::function<void()> f) { queued_.push_back(std::move(f)); }

 private:
  std::unique_ptr<engine::Platform> inner_;
  std::vector<std::function<void()>> queued_;
  bool drawNext_ = false;
};

// A fresh process: the saved progress and the services as a new start finds them.
inline void FreshProcess() {
  PlayerData::ResetForTests();
  engine::Analytics::Install(nullptr);
  engine::Attribution::Install(nullptr);
  engine::Social::Install(nullptr);
  engine::RewardedVideoService::Install(nullptr);
  engine::Input::Reset();
}

class GameRun {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // With `autopilot` the game plays itself, as with --autopilot.
  explicit GameRun(const std::filesystem::path& dataDir, std::unique_ptr<engine::Platform> platform = nullptr,
                   bool autopilot = false) {
    FreshProcess();
    GameApp::Register();
    engine::EngineOptions options;
    options.headless = platform == nullptr;
    options.dataDir = dataDir;
    options.seed = 7;
    options.autopilot = autopilot;
    GameApp::Configure(options);
    if (!platform)
      platform = std::make_unique<engine::NullRenderPlatform>(std::make_unique<engine::HeadlessPlatform>());
    auto scripted = std::make_unique<ScriptedPlatform>(std::move(platform));
    platform_ = scripted.get();
    engine_ = std::make_unique<engine::Engine>(options, std::move(scripted));
    engine_->Start();
  }
  ~GameRun() { Quit(); }

  void Quit() { engine_->Quit(); }
  void Frame() { engine_->Step(kFrame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  // Steps until `done` holds (checked before each frame); false after `maxFrames`.
  bool Until(const std::function<bool()>& done, int maxFrames = 900) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  std::string SceneName() const { return engine::SceneManager::GetActiveScene()->name(); }
  bool InScene(const std::string& name) const { return SceneName() == name; }
  engine::GameObject* Find(const std::string& path) const { return engine::SceneManager::GetActiveScene()->Find(path); }
  template <class T>
  T* FindComponent(const std::string& path) const {
    engine::GameObject* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  // A left click at the centre of an interface object, as the mouse would make it: down in one
  // frame, up in the next.
  void Click(const std::string& path) {
    engine::GameObject* o = Find(path);
    auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
      engine::Log::Error("GameRun::Click: no interface object " + path);
      return;
    }
    const engine::Rect r = rect->WorldRect();
    const engine::Vector2 at{r.x + r.w / 2, r.y + r.h / 2};
    platform_->Queue([at] {
      engine::Input::SetMousePosition(at);
      engine::Input::SetMouseButton(0, true);
    });
    Frame();
    platform_->Queue([] { engine::Input::SetMouseButton(0, false); });
    Frame();
  }

  // Leaves a battle the way a player gives up on one: once play has begun, the pause button, then
  // the pause overlay's exit. False when the battle never got that far.
  bool LeaveBattle() {
    auto playing = [] {
      const auto* sm = engine::SceneManager::GetActiveScene()->FindObjectOfType<StageManager>();
      return sm && (sm->IsPlaying() || sm->States() == StageManager::StageManagerStates::Tutorial);
    };
    if (!Until(playing, 600)) return false;
    Click("Canvas/BattlePanel/TopRightPanel/PauseButton");
    Click("Canvas/PausePanel/Card/ExitButton");
    return true;
  }

  // The centre of an interface object in screen pixels ((0, 0) when there is none).
  engine::Vector2 Centre(const std::string& path) const {
    auto* rect = FindComponent<engine::RectTransform>(path);
    const engine::Rect r = rect ? rect->WorldRect() : engine::Rect{};
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  // A mouse drag: pressed over `from`, moved in steps, released over `to`.
  void Drag(const std::string& from, const std::string& to) {
    const engine::Vector2 a = Centre(from), b = Centre(to);
    platform_->Queue([a] {
      engine::Input::SetMousePosition(a);
      engine::Input::SetMouseButton(0, true);
    });
    Frame();
    for (int i = 1; i <= 6; ++i) {
      const engine::Vector2 at{a.x + (b.x - a.x) * i / 6, a.y + (b.y - a.y) * i / 6};
      platform_->Queue([at] { engine::Input::SetMousePosition(at); });
      Frame();
    }
    platform_->Queue([] { engine::Input::SetMouseButton(0, false); });
    Frame();
  }
  // The text of a label, "<none>" when there is no label there.
  std::string Label(const std::string& path) const {
    auto* t = FindComponent<engine::Text>(path);
    return t ? t->text : "<none>";
  }
  bool Shown(const std::string& path) const {
    engine::GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }
  // From the loading screen into the menu scene, as a player does: its button once the menus
  // are ready. False when they never get there.
  bool EnterMenus() {
    if (!Until([&] { return Label("Canvas/ProgressText") == LoadingScene::kReadyText; })) return false;
    Click("Canvas/EnterButton");
    return Until([&] { return InScene("MainScene"); }, 10);
  }

  engine::Engine& engine() { return *engine_; }
  ScriptedPlatform& platform() { return *platform_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
  ScriptedPlatform* platform_ = nullptr;
};

}  // namespace flow_test
