// A frame's work for 100 walking skeleton figures: stepping their animations, then building
// their draw items (what the render code asks of them each frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/render/draw_list.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

namespace {

void BM_SkeletonFigures(benchmark::State& state) {
  engine::RegisterAnim();
  engine::Scene scene("Bench");
  engine::Scene::SetActive(&scene);
  auto soldier = engine::Resources::Load<engine::SkeletonDataAsset>("Demo/Soldier");
  std::vector<engine::SkeletonAnimation*> figures;
  for (int i = 0; i < state.range(0); ++i) {
    auto* f = engine::GameObject::Create("soldier")->AddComponent<engine::SkeletonAnimation>();
    f->SetSkeletonData(soldier);
    // Every third figure attacks, starting with the first: of 100, 34 attack and 66 walk.
    f->SetAnimation(0, i % 3 ? "walk" : "attack", true);
    // Lays the figures out in rows of 20: number 45 is in column 5 of row 2, at (50, 40).
    f->transform().setPosition({static_cast<float>(i % 20) * 10, static_cast<float>(i / 20) * 20, 0});
    figures.push_back(f);
  }
  engine::DrawList list;
  for (auto _ : state) {
    engine::Time::BeginFrame(1.0f / 60);
    // Emptied each round, or the list would grow with every iteration and the timings would drift.
    list.Clear();
    for (auto* f : figures) {
      // The figures are stepped directly and not through the scene, which keeps the scene's own
      // loop out of the measurement.
      f->Update();
      f->AppendDrawItems(list);
    }
    benchmark::DoNotOptimize(list.size());
  }
  // The raw pointers in figures must not be used once the scene has unloaded.
  scene.Unload();
  engine::Scene::SetActive(nullptr);
}
BENCHMARK(BM_SkeletonFigures)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
