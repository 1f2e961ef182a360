// A stage of the pack full of structures and flyers (stage 9: watchtowers, cages, ambush grass,
// balloons), played by the autopilot to its result, and a picture of it in play kept in
// structures_screenshots/ beside the test, checked for the figures where they stand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/render/window_platform.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/headless_platform.h"
#include "engine/render/offscreen.h"
#include "engine/scene/scene_manager.h"
#include "game/core/cfg.h"
#include "game/core/scene/game_app.h"
#include "game/stage/camera_controller.h"
#include "game/stage/stage_manager.h"
#include "tests/game/flow/game_run.h"
#include "tests/support/screenshot.h"

namespace structures_test {
namespace {

namespace fs = std::filesystem;
using test_support::Region;
using test_support::Shot;
using States = StageManager::StageManagerStates;

constexpr int kStage = 9;

// A window that draws only the frames asked for, so the play up to a picture runs at full speed.
class DrawOnRequest final : public engine::Platform {
 public:
  explicit DrawOnRequest(std::unique_ptr<engine::Platform> inner) : inner_(std::move(inner)) {}
  bool PumpEvents() override { return inner_->PumpEvents(); }
  void Present(const std::vector<engine::Scene*>& scenes) override {
    if (draw) inner_->Present(scenes);
  }
  bool SaveScreenshot(const std::filesystem::path& file) override { return inner_->SaveScreenshot(file); }
  bool IsHeadless() const override { return inner_->IsHeadless(); }
  double Now() const override { return inner_->Now(); }
  bool draw = false;

 private:
  std::unique_ptr<engine::Platform> inner_;
};

// The battle of `--stage 9 --seed 1 --autopilot`, stepped by the test.
class AutopilotBattle {
 public:
  AutopilotBattle(const fs::path& dataDir, std::unique_ptr<engine::Platform> platform) {
    flow_test::FreshProcess();
    GameApp::Register();
    engine::EngineOptions options;
    options.headless = platform == nullptr;
    options.dataDir = dataDir;
    options.seed = 1;
    options.stage = kStage;
    options.autopilot = true;
    GameApp::Configure(options);
    if (!platform) platform = std::make_unique<engine::NullRenderPlatform>(std::make_unique<engine::HeadlessPlatform>());
    engine_ = std::make_unique<engine::Engine>(options, std::move(platform));
    engine_->Start();
  }
  ~AutopilotBattle() {
    engine_->Quit();
    StageManager::OnBattleEnded = nullptr;
  }
  void Frame() { engine_->Step(1.0f / 60.0f); }
  StageManager* Battle() const {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->FindObjectOfType<StageManager>() : nullptr;
  }
  bool Ended() const {
    const StageManager* sm = Battle();
    return sm && (sm->States() == States::Finish || sm->States() == States::Over);
  }

 private:
  std::unique_ptr<engine::Engine> engine_;
};

// The structure and flyer classes among the listed objects, by their type names.
std::set<std::string> ThingsListed(const StageManager& sm, float nearX = 0, float within = 1e9f) {
  std::set<std::string> out;
  for (const auto* list : {&sm.Enemies, &sm.Neutrals})
    for (const auto& ref : *list) {
      const AttackableObject* o = ref.Get();
      if (!o || std::fabs(o->position().x - nearX) > within) continue;
      const std::string name = o->TypeName();
      if (name.rfind("Enemy", 0) == 0 || name.rfind("FlyWeapon", 0) == 0) out.insert(name);
    }
  return out;
}

// A colour each kind shows plainly (0 for the kinds not looked for).
uint32_t Look(const std::string& kind) {
  if (kind == "EnemyWatchtower") return 0x8a5a2e;  // wooden legs
  if (kind == "EnemyBalloon") return 0xd8322c;     // red envelope
  if (kind == "EnemyCage") return 0x26262e;        // dark bars
  if (kind == "EnemyGrass") return 0x5fb23a;       // light blades
  return 0;
}

TEST(StructuresStageTest, TheAutopilotPlaysAStageOfTowersGrassAndBalloonsToItsResult) {
  const fs::path data = fs::temp_directory_path() / ("structures_stage_" + engine::NewGuidText());
  std::set<std::string> met;
  bool ended = false;
  States result = States::Loading;
  {
    engine::Log::Capture log;
    AutopilotBattle run(data, nullptr);
    for (int f = 0; f < 60 * 600 && !ended; ++f) {
      run.Frame();
      if (StageManager* sm = run.Battle()) {
        for (const std::string& name : ThingsListed(*sm)) met.insert(name);
        ended = run.Ended();
        result = sm->States();
      }
    }
    EXPECT_EQ(log.Count("battle: stage=9 result="), 1u);
  }
  // A new player's aircraft does not yet match the towers' archers of stage 9: the run may end
  // either way, but it ends, and on its way it meets the road's towers, grass and balloons.
  EXPECT_TRUE(ended);
  EXPECT_TRUE(result == States::Finish || result == States::Over);
  for (const char* name : {"EnemyWatchtower", "EnemyGrass", "EnemyBalloon"}) EXPECT_TRUE(met.count(name)) << name;
  fs::remove_all(data);
}

TEST(StructuresStageTest, APictureOfTheStageInPlayShowsItsStructuresAndFlyers) {
  test_support::UseOffscreenDrivers();
  auto window = std::make_unique<engine::WindowPlatform>();
  if (!window->ok()) GTEST_SKIP() << "no window under the offscreen driver";
  auto drawn = std::make_unique<DrawOnRequest>(std::move(window));
  DrawOnRequest* platform = drawn.get();
  const fs::path out = fs::current_path() / "structures_screenshots";
  fs::create_directories(out);
  const fs::path file = out / "stage9_structures.png";
  const fs::path data = fs::temp_directory_path() / ("structures_shot_" + engine::NewGuidText());
  std::vector<std::pair<Region, uint32_t>> looks;
  {
    AutopilotBattle run(data, std::move(drawn));
    // Until a tower, a balloon, a cage or grass stands in full view, alive.
    auto kindsInView = [&]() -> size_t {
      StageManager* sm = run.Battle();
      if (!sm || !sm->IsPlaying()) return 0;
      std::set<std::string> kinds;
      for (const auto* list : {&sm->Enemies, &sm->Neutrals})
        for (const auto& ref : *list) {
          const AttackableObject* o = ref.Get();
          if (o && !o->dead && std::fabs(o->position().x - sm->GetCameraController()->X()) < 60 && Look(o->TypeName()))
            kinds.insert(o->TypeName());
        }
      return kinds.size();
    };
    bool seenBattle = false;
    for (int frames = 0; frames < 60 * 240 && kindsInView() < 1; ++frames) {
      run.Frame();
      if (run.Battle()) seenBattle = true;
      else if (seenBattle) break;
      if (run.Ended()) break;
    }
    ASSERT_GE(kindsInView(), 1u) << "no structure or flyer in view";
    platform->draw = true;
    run.Frame();
    ASSERT_TRUE(platform->SaveScreenshot(file));
    StageManager* sm = run.Battle();
    const float cx = sm->GetCameraController()->X();
    constexpr float kPixelsPerUnit = 10;
    auto box = [&](const AttackableObject* u) {
      const engine::Vector3 p = u->position();
      auto sx = [&](float x) { return std::clamp(static_cast<int>((x - cx) * kPixelsPerUnit + 960), 0, 1920); };
      auto sy = [&](float y) { return std::clamp(static_cast<int>(540 - y * kPixelsPerUnit), 0, 1080); };
      return Region{sx(p.x - u->Radius * 2), sy(p.y + u->Height + 25), sx(p.x + u->Radius * 2), sy(p.y - 5)};
    };
    for (const auto* list : {&sm->Enemies, &sm->Neutrals})
      for (const auto& ref : *list) {
        const AttackableObject* o = ref.Get();
        if (!o || o->dead || std::fabs(o->position().x - cx) > 80) continue;
        if (const uint32_t colour = Look(o->TypeName())) looks.push_back({box(o), colour});
      }
  }
  Shot shot(file);
  ASSERT_TRUE(shot.ok());
  ASSERT_GE(looks.size(), 1u);
  for (const auto& [region, colour] : looks) EXPECT_GT(shot.Count(region, colour), 40) << std::hex << colour;
  fs::remove_all(data);
}

}  // namespace
}  // namespace structures_test
