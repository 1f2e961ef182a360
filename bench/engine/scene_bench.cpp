// Scene costs: a frame of 10,000 behaviours (target under 1 ms in a release build) and a copy of
// a 50-object template (target under 50 us).
#include <benchmark/benchmark.h>

#include "engine/scene/scene.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

struct Mover : ComponentOf<Mover> {
  static constexpr const char* kTypeName = "Mover";
  float speed = 1;
  int steps = 0;
  Ref<GameObject> target;
  void VisitFields(FieldVisitor& v) override {
    v.Field("speed", speed);
    v.Field("target", target);
  }
  void Update() override {
    ++steps;
    transform().setLocalPosition(transform().localPosition() + Vector3{speed * Time::deltaTime(), 0, 0});
  }
};

void BM_StepTenThousandBehaviours(benchmark::State& state) {
  Scene scene("Bench");
  Scene::SetActive(&scene);
  for (int i = 0; i < 10000; ++i) GameObject::Create("m")->AddComponent<Mover>();
  for (auto _ : state) {
    Time::BeginFrame(1.0f / 60);
    scene.BeginFrame();
    scene.Update();
    scene.RunRoutines();
    scene.LateUpdate();
    scene.FlushDestroyed();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  Scene::SetActive(nullptr);
}
BENCHMARK(BM_StepTenThousandBehaviours)->Unit(benchmark::kMicrosecond);

// Root, 7 children with 6 children each: 50 objects, each with a behaviour whose reference
// points elsewhere in the tree (remapped on every copy).
std::unique_ptr<GameObject> FiftyObjectTemplate() {
  auto root = GameObject::CreateTemplate("Block");
  root->AddComponent<Mover>();
  for (int i = 0; i < 7; ++i) {
    GameObject* child = GameObject::CreateTemplateChild(*root, "Spawner" + std::to_string(i));
    child->AddComponent<Mover>()->target = root.get();
    for (int k = 0; k < 6; ++k) {
      GameObject* point = GameObject::CreateTemplateChild(*child, "Point" + std::to_string(k));
      point->AddComponent<Mover>()->target = child;
    }
  }
  return root;
}

void BM_InstantiateFiftyObjectTemplate(benchmark::State& state) {
  auto tmpl = FiftyObjectTemplate();
  auto scene = std::make_unique<Scene>("Bench");
  Scene::SetActive(scene.get());
  int made = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Instantiate(*tmpl, Vector3{1, 2, 0}, Vector3{}));
    if (++made == 2000) {  // copies keep their memory until the scene unloads
      state.PauseTiming();
      scene = std::make_unique<Scene>("Bench");
      Scene::SetActive(scene.get());
      made = 0;
      state.ResumeTiming();
    }
  }
  Scene::SetActive(nullptr);
}
BENCHMARK(BM_InstantiateFiftyObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
