// One tween step with 5,000 live tweens: moves, scales and plain values, all endless so every
// iteration steps the same number. Budget: under 1 ms per step in a release build.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/scene.h"
#include "engine/tween/tween.h"

namespace {

void BM_StepLiveTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Scene scene("Bench");
  engine::Scene::SetActive(&scene);
  std::vector<float> values(count);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = engine::GameObject::Create("t");
    engine::Tween t;
    switch (i % 3) {
      case 0: t = engine::Tweens::LocalMove(go->transform(), {100, 50, 0}, 1.0f + i % 7 * 0.1f); break;
      case 1: t = engine::Tweens::Scale(go->transform(), 2.0f, 0.5f); break;
      default:
        t = engine::Tweens::To([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 1.0f, 0.8f);
        t.SetTarget(go);
    }
    t.SetLoops(-1, engine::LoopType::Yoyo).SetEase(i % 2 ? engine::Ease::OutQuad : engine::Ease::InOutSine);
  }
  for (auto _ : state) {
    engine::Tweens::Step(1.0f / 60, 1.0f / 60);
    benchmark::ClobberMemory();
  }
  state.counters["tweens"] = engine::Tweens::ActiveCount();
  engine::Tweens::KillAll();
  engine::Tweens::Step(0, 0);
  scene.Unload();
  engine::Scene::SetActive(nullptr);
}
BENCHMARK(BM_StepLiveTweens)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
