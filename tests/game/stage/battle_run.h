#pragma once
#include <algorithm>

#include "game/core/cfg.h"
// One battle run of the whole game, headless, as `--stage N --seed S` starts it: the engine's own
// loop, the real content pack, a data directory of its own. Tests step it frame by frame and look
// at the battle between frames; a helper removes the enemies in front of the camera, as a pilot
// who keeps killing would.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/render/offscreen.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/headless_platform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/core/scene/game_app.h"
#include "game/data/save/player_data.h"
#include "game/stage/stage_manager.h"
#include "game/units/flyers/fly_weapon.h"
#include "tests/game/flow/game_run.h"

namespace stage_test {

class BattleRun {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // `platform`: none runs without drawing; an offscreen window platform draws for screenshots.
  // `contentDir`: empty loads the build's content folder, as the game does without --content.
  BattleRun(int stage, uint64_t seed, const std::filesystem::path& dataDir, std::unique_ptr<engine::Platform> platform = nullptr,
            const std::filesystem::path& contentDir = {}) {
    flow_test::FreshProcess();
    GameApp::Register();
    engine::EngineOptions options;
    options.headless = platform == nullptr;
    options.dataDir = dataDir;
    options.seed = seed;
    options.stage = stage;
    options.contentDir = contentDir;
    GameApp::Configure(options);
    if (!platform) platform = std::make_unique<engine::NullRenderPlatform>(std::make_unique<engine::HeadlessPlatform>());
    engine_ = std::make_unique<engine::Engine>(options, std::move(platform));
    engine_->Start();
    inputHook_ = engine::Engine::AddInputHook([this] {
      if (input_) std::exchange(input_, nullptr)();
    });
  }
  ~BattleRun() {
    engine::Engine::RemoveInputHook(inputHook_);
    engine_->Quit();
    engine::Input::Reset();
    StageManager::OnBattleEnded = nullptr;
  }

  // One frame; a lesson in the way is ended by a tap on the steering keys, as a player would.
  void Frame() {
    StageManager* sm = Battle();
    const bool lesson = sm && sm->States() == StageManager::StageManagerStates::Tutorial;
    engine::Input::SetKey(engine::KeyCode::W, lesson && !steered_);
    steered_ = lesson && !steered_;
    engine_->Step(kFrame);
  }

  // Input for the next frame, fed where the window's events would be (after the input frame
  // has begun, so touches begin and buttons go down in that frame).
  void Feed(std::function<void()> input) { input_ = std::move(input); }
  // A click as a player makes one, over `at` (screen pixels from the bottom-left): the button
  // goes down in one frame and up in the next.
  void Click(engine::Vector2 at) {
    Feed([at] {
      engine::Input::SetMousePosition(at);
      engine::Input::SetMouseButton(0, true);
    });
    Frame();
    Feed([] { engine::Input::SetMouseButton(0, false); });
    Frame();
  }

  StageManager* Battle() const {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->FindObjectOfType<StageManager>() : nullptr;
  }
  // The battle playing with the aircraft under the player's control.
  bool Flying() const {
    const StageManager* sm = Battle();
    const Plane* p = sm ? sm->GetPlane() : nullptr;
    return sm && sm->IsPlaying() && p && p->states == Plane::PlaneStates::Controlled;
  }
  // Plays up to a minute until Flying(); whether it is.
  bool UntilFlying() {
    for (int i = 0; i < 60 * 60 && !Flying(); ++i) Frame();
    return Flying();
  }
  bool Ended() const {
    const StageManager* sm = Battle();
    return sm && (sm->States() == StageManager::StageManagerStates::Finish ||
                  sm->States() == StageManager::StageManagerStates::Over);
  }

  // Kills every live enemy at or before the camera's stop line; returns how many.
  int RemoveEnemiesInFront() {
    StageManager* sm = Battle();
    const CameraController* cam = sm ? sm->GetCameraController() : nullptr;
    if (!cam) return 0;
    // Archers and javelin trolls keep their distance: anything on screen counts as in front.
    const float line = cam->X() + std::max(cam->StopLine(), static_cast<float>(Cfg::ScreenUnitsWidth()));
    int n = 0;
    for (auto& ref : std::vector(sm->Enemies)) {
      AttackableObject* e = ref.Get();
      if (!e || e->dead || !e->IsInit || e->position().x > line) continue;
      // Flying weapons take no damage: they are taken out of the sky instead.
      if (dynamic_cast<FlyWeapon*>(e)) e->DestroyObj();
      else e->ApplyDamage(1000000, nullptr, 0);
      ++n;
    }
    return n;
  }

  engine::Engine& engine() { return *engine_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
  bool steered_ = false;
  std::function<void()> input_;
  int inputHook_ = -1;
};

}  // namespace stage_test
