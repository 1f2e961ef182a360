/*
 * Builds a battle scene in code and advances it in fixed steps of a sixtieth of a second. The
 * constructor resets state shared by the whole process (clock, random seed, active scene) before
 * it creates units, so battles must be built and dropped one after another. Step plays a frame;
 * Run repeats it until Ended and reduces the outcome to a text line that two runs can compare. The
 * camp lists hold plain pointers to actors that belong to the scene.
 */
#pragma once
// A headless melee of all eight fighter types of both camps on flat ground, seeded: the player's
// soldiers on the left, the enemies on the right, the pool's projectiles from the content pack.
// Used by the mixed-battle test (a result, the same for the same seed) and the benchmark.
#include <cstdio>
#include <string>
#include <vector>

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

namespace units_mixed {

inline constexpr int kTypes[] = {101, 102, 103, 111, 112, 121, 122, 123};

// The pool's projectile, effect, soul and revive-icon templates, as the battle scene names them.
inline void LoadPoolTemplates(ObjectPool& pool) {
  auto load = [](engine::Ref<engine::GameObject>& field, const char* name) {
    field = engine::Resources::Load<engine::GameObject>(std::string("Prefabs/Pool/") + name);
  };
  load(pool.m_ArrowPrefab, "Arrow");
  load(pool.m_SpearPrefab, "Spear");
  load(pool.m_OrgeWarriorStonePrefab, "OrgeWarriorStone");
  load(pool.m_TrollWizardStonePrefab, "TrollWizardStone");
  load(pool.m_SeismicWavePrefab, "SeismicWave");
  load(pool.m_ArrowHitPrefab, "ArrowHit");
  load(pool.m_CollisionPrefab, "Collision");
  load(pool.m_AxeHitPrefab, "AxeHit");
  load(pool.m_ActorSoulPrefab, "ActorSoul");
  load(pool.m_ReviveItemPrefab, "ReviveItem");
}

class MixedBattle {
 public:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr float kGroundY = -30;

  MixedBattle(int perTypeAndSide, uint64_t seed) : scene_("Battle") {
    GameApp::Register();
    engine::Resources::SetContentRoot(GAME_CONTENT_DIR);
    engine::Time::Reset(20);
    engine::Random::Seed(seed);
    engine::Scene::SetActive(&scene_);
    // This static outlives a battle, so it restarts here for a second battle in the same process
    // to begin as the first did.
    AttackableObject::seed = 0;
    engine::GameObject* ground = scene_.CreateObject("Ground");
    ground->layer = engine::Layers::kGround;
    // The box is 10 high, so a centre 5 below kGroundY puts its top at -30, where the units stand.
    ground->transform().setPosition({0, kGroundY - 5, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {100000, 10, 1};
    auto* camera = scene_.CreateObject("Main Camera")->AddComponent<CameraController>();
    engine::GameObject* smObject = scene_.CreateObject("StageManager");
    sm_ = smObject->AddComponent<StageManager>();
    sm_->setEnabled(false);
    auto* pool = smObject->AddComponent<ObjectPool>();
    pool->SetStageManager(sm_);
    LoadPoolTemplates(*pool);
    camera->m_StageManager = sm_;
    sm_->m_Camera = camera;
    ActorGroupManager& squads = sm_->GetActorGroupManager();
    squads.InitActorGroupManager(sm_);
    int slot = 0;
    for (int type : kTypes) {
      const auto* enemy = engine::Resources::Load<engine::GameObject>("Prefabs/Enemies/Enemy" + std::to_string(type)).Get();
      // The soldier's template takes the type modulo 100: 101 loads Hero1, 112 loads Hero12.
      const auto* hero = engine::Resources::Load<engine::GameObject>("Prefabs/Hero" + std::to_string(type % 100)).Get();
      for (int i = 0; i < perTypeAndSide; ++i, ++slot) {
        // Seven rows deep from z -6 to 6, then a new column 1.5 further from the middle. Slot 9
        // gives row 2 and column 1: z -2, x 56.5 for the enemy and -56.5 for the soldier.
        const float z = -6 + 12.0f * static_cast<float>(slot % 7) / 6;
        const float dx = 1.5f * static_cast<float>(slot / 7);
        if (enemy) {
          auto* e = engine::Instantiate(*enemy, engine::Vector3{55 + dx, kGroundY, z}, engine::Vector3{})->GetComponent<Actor>();
          e->InitStageData(sm_);
          sm_->Enemies.emplace_back(e);
          enemies_.push_back(e);
        }
        if (hero) {
          auto* s = engine::Instantiate(*hero, engine::Vector3{-55 - dx, kGroundY, z}, engine::Vector3{})->GetComponent<Actor>();
          s->stageManager = sm_;
          s->mActorGroup = squads.Group1();
          s->mPointZ = z;
          squads.PushActorList(s);
          soldiers_.push_back(s);
        }
      }
    }
  }
  ~MixedBattle() {
    // Unloads while the scene is still the active one, then clears the engine's pointer before
    // scene_ is destroyed.
    scene_.Unload();
    engine::Scene::SetActive(nullptr);
  }
  MixedBattle(const MixedBattle&) = delete;
  MixedBattle& operator=(const MixedBattle&) = delete;

  // The clock moves first so that both update passes and the tweens work with the same frame time;
  // destroyed objects are flushed after them.
  void Step() {
    engine::Time::BeginFrame(kFrame);
    scene_.Update();
    engine::Tweens::Step();
    scene_.LateUpdate();
    scene_.FlushDestroyed();
    ++frames_;
  }
  static int Alive(const std::vector<Actor*>& side) {
    int n = 0;
    for (const Actor* a : side) n += a->dead ? 0 : 1;
    return n;
  }
  // Frames count from construction, so steps taken before Run use up the same limit. A camp with
  // no units counts as down, which ends the battle at frame 0.
  bool Ended(int maxFrames) const { return frames_ >= maxFrames || Alive(enemies_) == 0 || Alive(soldiers_) == 0; }
  // Fights until one camp is down or the time is up; the summary of how it ended.
  std::string Run(int maxFrames) {
    while (!Ended(maxFrames)) Step();
    // Summed health makes two battles differ in the summary even when their survivors and frames
    // match.
    double hp = 0;
    for (const Actor* a : enemies_) hp += a->currentHp;
    for (const Actor* a : soldiers_) hp += a->currentHp;
    char line[160];
    std::snprintf(line, sizeof line, "soldiers %d enemies %d frames %d hp %.3f", Alive(soldiers_), Alive(enemies_), frames_, hp);
    return line;
  }
  const std::vector<Actor*>& Enemies() const { return enemies_; }
  const std::vector<Actor*>& Soldiers() const { return soldiers_; }
  // Raises the maximum along with the current health; the dead flag is left alone, so fallen units
  // stay fallen.
  void Tough(float hp) {
    for (Actor* a : enemies_) a->maxHp = a->currentHp = hp;
    for (Actor* a : soldiers_) a->maxHp = a->currentHp = hp;
  }
  engine::Scene& scene() { return scene_; }

 private:
  engine::Scene scene_;
  StageManager* sm_ = nullptr;
  std::vector<Actor*> enemies_, soldiers_;
  int frames_ = 0;
};

}  // namespace units_mixed
