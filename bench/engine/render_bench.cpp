// A battle-sized frame on the 1920 x 1080 canvas: 2,000 sprites and 100 jointed figures.
// BM_DrawCode times the game's own draw code (collecting, culling, sorting and building the draw
// list); BM_Rasterize times the software rasterizer filling the picture from that list (there is
// no GPU here, so it stands for the part a graphics card would take over).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/random.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/offscreen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// Stands in for the soldier's skeleton should its content be missing: a dozen bone shapes.
class BenchFigure final : public ComponentOf<BenchFigure, Renderable> {
 public:
  static constexpr const char* kTypeName = "BenchFigure";
  float phase = 0;
  void AppendDrawItems(DrawList& out) override {
    Affine2 root = WorldMatrix(transform());
    const Color colours[3] = {{0.31f, 0.49f, 0.23f, 1}, {0.94f, 0.78f, 0.63f, 1}, {0.2f, 0.2f, 0.25f, 1}};
    for (int b = 0; b < 12; ++b) {
      Affine2 bone = root * Affine2::TRS({0, b * 0.6f}, 20 * std::sin(phase + b), {1, 1});
      Rect box{0, -0.8f, 4, 1.6f};
      if (b % 4 == 1) out.AddEllipse(bone, {0, -1.8f, 3.6f, 3.6f}, colours[1]);
      else if (b % 4 == 3) {
        Vector2 p[5] = {{-1, -0.3f}, {6, -0.3f}, {7.2f, 0}, {6, 0.3f}, {-1, 0.3f}};
        out.AddPolygon(bone, p, colours[2]);
      } else {
        out.AddRect(bone, box, colours[b % 3]);
      }
    }
  }
  bool GetBounds(Rect& out) const override {
    Vector3 p = transform().position();
    out = {p.x - 10, p.y - 2, 20, 20};
    return true;
  }
};

struct BattleFrame {
  Scene scene{"Bench"};
  std::shared_ptr<Sprite> picture;
  BattleFrame() {
    Screen::SetSize(1920, 1080);
    Scene::SetActive(&scene);
    Random::Seed(7);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 60, 255));
    picture = Sprite::FromSurface(s, "bench", 10);
    // Sprites over a road twice the view's width: about half are culled, as in a scrolling battle.
    for (int i = 0; i < 2000; ++i) {
      GameObject* o = GameObject::Create("Sprite");
      o->transform().setPosition({Random::Range(-190.0f, 190.0f), Random::Range(-54.0f, 54.0f), 0});
      o->transform().setLocalEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
      auto* r = o->AddComponent<SpriteRenderer>();
      r->sortingOrder = Random::Range(0, 8);
      if (i % 2) r->sprite = picture;
      else {
        r->size = {Random::Range(1.0f, 6.0f), Random::Range(1.0f, 6.0f)};
        r->shape = i % 4 ? SpriteShape::Rect : SpriteShape::Ellipse;
        r->color = {Random::Value(), Random::Value(), Random::Value(), 1};
      }
    }
    // 100 walking soldiers (skeleton figures), each at its own point of the walk.
    RegisterAnim();
    Ref<SkeletonDataAsset> soldier = Resources::Load<SkeletonDataAsset>("Demo/Soldier");
    for (int i = 0; i < 100; ++i) {
      GameObject* o = GameObject::Create("Figure");
      o->transform().setPosition({Random::Range(-90.0f, 90.0f), Random::Range(-50.0f, 30.0f), 0});
      if (soldier) {
        auto figure = std::make_unique<SkeletonAnimation>();
        figure->skeletonDataAsset = soldier;
        figure->animationName = "walk";
        figure->loop = true;
        o->AddComponent(std::move(figure));
      } else {
        o->AddComponent<BenchFigure>()->phase = static_cast<float>(i);
      }
    }
    figures = soldier ? "skeleton" : "stand-in";
    for (int f = 0; f < 30; ++f) {  // pose the figures at different points of their walk
      Time::BeginFrame(0.013f * (1 + f % 7));
      scene.Update();
      scene.LateUpdate();
    }
  }
  const char* figures = "";
  ~BattleFrame() {
    scene.Unload();
    Scene::SetActive(nullptr);
  }
  std::vector<Scene*> scenes() { return {&scene}; }
};

void BM_DrawCode(benchmark::State& state) {
  BattleFrame frame;
  FrameBuilder builder;
  DrawList list;
  for (auto _ : state) {
    builder.Build(frame.scenes(), list);
    benchmark::DoNotOptimize(list.items().data());
  }
  state.counters["renderers"] = builder.stats().renderers;
  state.counters["culled"] = builder.stats().culled;
  state.counters["items"] = builder.stats().items;
  state.SetLabel(frame.figures);
}
BENCHMARK(BM_DrawCode)->Unit(benchmark::kMillisecond);

void BM_Rasterize(benchmark::State& state) {
  BattleFrame frame;
  FrameBuilder builder;
  DrawList list;
  builder.Build(frame.scenes(), list);
  OffscreenCanvas canvas(1920, 1080);
  for (auto _ : state) {
    canvas.Rasterize(list, builder.clearColor());
    benchmark::ClobberMemory();
  }
  state.counters["items"] = static_cast<double>(list.size());
}
BENCHMARK(BM_Rasterize)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
