// 200 goblin warriors fighting (100 of each camp) on flat ground, headless: the time of one
// simulation frame of the scene (every unit's step, searches, blows, knock-backs, buffs and the
// skeletons' animation steps). Target: under 1 ms in a release build. Hit points are raised so the
// melee lasts through the measurement.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/core/scene/game_app.h"
#include "game/stage/camera_controller.h"
#include "game/stage/object_pool.h"
#include "game/stage/stage_manager.h"
#include "game/units/base/actor_group.h"
#include "game/units/types/warrior.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kGroundY = -30;

// Builds the whole battle in its constructor, then plays one frame for each call of Step. The
// units live in scene_; units_ and sm_ only point into it.
class Melee {
 public:
  explicit Melee(int perSide) : scene_("Battle") {
    GameApp::Register();
    engine::Resources::SetContentRoot(GAME_CONTENT_DIR);
    // The clock, the random generator and the static seed outlive a Melee, and the library may
    // call the benchmark function several times, so each is reset to start the battles alike.
    engine::Time::Reset(20);
    engine::Random::Seed(1);
    engine::Scene::SetActive(&scene_);
    AttackableObject::seed = 0;
    engine::GameObject* ground = scene_.CreateObject("Ground");
    ground->layer = engine::Layers::kGround;
    // Centred 5 below kGroundY with a height of 10, the box has its top at -30, where the units
    // are placed.
    ground->transform().setPosition({0, kGroundY - 5, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {100000, 10, 1};
    auto* camera = scene_.CreateObject("Main Camera")->AddComponent<CameraController>();
    engine::GameObject* smObject = scene_.CreateObject("StageManager");
    sm_ = smObject->AddComponent<StageManager>();
    sm_->setEnabled(false);
    smObject->AddComponent<ObjectPool>()->SetStageManager(sm_);
    camera->m_StageManager = sm_;
    sm_->m_Camera = camera;
    sm_->GetActorGroupManager().InitActorGroupManager(sm_);
    const engine::GameObject* enemy = engine::Resources::Load<engine::GameObject>("Prefabs/Enemies/Enemy101").Get();
    const engine::GameObject* hero = engine::Resources::Load<engine::GameObject>("Prefabs/Hero1").Get();
    for (int i = 0; i < perSide; ++i) {
      // Ten lanes across z from -6 to 6, with integer division moving each further ten units one
      // rank back: i = 37 gives z = 3.33 and x = 11, or -11 for the other side.
      const float z = -6 + 12.0f * static_cast<float>(i % 10) / 9;
      auto* e = engine::Instantiate(*enemy, engine::Vector3{5 + 2.0f * static_cast<float>(i / 10), kGroundY, z}, engine::Vector3{})->GetComponent<Warrior>();
      e->InitStageData(sm_);
      sm_->Enemies.emplace_back(e);
      units_.push_back(e);
      auto* s = engine::Instantiate(*hero, engine::Vector3{-5 - 2.0f * static_cast<float>(i / 10), kGroundY, z}, engine::Vector3{})->GetComponent<Warrior>();
      s->stageManager = sm_;
      s->mActorGroup = sm_->GetActorGroupManager().Group1();
      s->mPointZ = z;
      sm_->GetActorGroupManager().PushActorList(s);
      units_.push_back(s);
    }
    // One frame runs before the hit points are raised, so values a unit sets for itself in that
    // frame cannot replace them.
    Step();
    for (Warrior* w : units_) w->maxHp = w->currentHp = 1e9f;
  }
  ~Melee() {
    // The active-scene pointer is cleared because scene_ dies with this object and the pointer
    // would dangle.
    scene_.Unload();
    engine::Scene::SetActive(nullptr);
  }
  void Step() {
    // The clock advances first so that everything after it works with this frame's time; destroyed
    // objects are flushed last, once both updates are done with them.
    engine::Time::BeginFrame(kFrame);
    scene_.Update();
    engine::Tweens::Step();
    scene_.LateUpdate();
    scene_.FlushDestroyed();
  }
  int Fighting() const {
    int n = 0;
    // Each comparison adds 0 or 1.
    for (const Warrior* w : units_) n += w->GetStatesValue() == WarriorStatus::WarriorStates::Attack;
    return n;
  }

 private:
  engine::Scene scene_;
  StageManager* sm_ = nullptr;
  std::vector<Warrior*> units_;
};

void BM_TwoHundredWarriorsFrame(benchmark::State& state) {
  Melee melee(100);
  // 240 frames are four game seconds, run outside the timed loop.
  for (int i = 0; i < 240; ++i) melee.Step();  // into the thick of it
  for (auto _ : state) melee.Step();
  state.counters["attacking"] = melee.Fighting();
}
BENCHMARK(BM_TwoHundredWarriorsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
