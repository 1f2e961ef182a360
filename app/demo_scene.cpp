/*
 * Fills a scene in two passes when the scene manager calls the registered builder: first the world
 * of sprites, smoke and a skeleton figure, then a canvas with its texts and button. Small helpers
 * create an object, place it and return it or its component, so the builders can attach trails,
 * children and tweens to the result. Once built, the scene moves by endless tweens and its own
 * components, and the button's listener is the only code here that runs later.
 */
#include "app/demo_scene.h"

#include <memory>
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace demo {

using namespace engine;

namespace {

// The object comes back with its renderer even when the sprite fails to load, so callers can add
// components and tweens without checking for missing art.
GameObject* Picture(const char* name, const char* path, Vector3 at, float pixelsPerUnit, int order = 0) {
  GameObject* o = GameObject::Create(name);
  o->transform().setPosition(at);
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = Sprite::Load(path, pixelsPerUnit);
  r->sortingOrder = order;
  if (!r->sprite) {  // no art: a plain shape keeps the scene readable
    r->size = {10, 10};
    r->color = {0.8f, 0.3f, 0.8f, 1};
  }
  return o;
}

// Leaves the renderer's sprite unset, the same state Picture falls back to, so size, colour and
// shape describe the whole drawing.
GameObject* Shape(const char* name, Vector3 at, Vector2 size, Color color, SpriteShape shape, int order = 0) {
  GameObject* o = GameObject::Create(name);
  o->transform().setPosition(at);
  auto* r = o->AddComponent<SpriteRenderer>();
  r->size = size;
  r->color = color;
  r->shape = shape;
  r->sortingOrder = order;
  return o;
}

// The position is handed to CreateUIObject together with the parent, so a label moves with its
// banner or button. The returned component matters only to callers that change the text later, as
// the click counter does.
Text* Label(GameObject* parent, const char* name, const std::string& text, Vector2 at, Vector2 size, float fontSize,
            Color color, TextAnchor align = TextAnchor::MiddleCenter) {
  GameObject* o = CreateUIObject(name, parent, size, at);
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = align;
  return t;
}

void BuildWorld() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().setPosition({0, 0, -10});
  cam->AddComponent<Camera>()->backgroundColor = {0.45f, 0.72f, 0.93f, 1};

  Picture("Sun", "Demo/Sun", {-78, 38, 0}, 10, -2);
  // Both clouds carry the same name, so this pointer is what lets the tween below drift one of
  // them and leave the other still.
  GameObject* cloudA = Picture("Cloud", "Demo/Cloud", {-68, 24, 0}, 10, -1);
  Picture("Cloud", "Demo/Cloud", {55, 42, 0}, 12, -1);
  Shape("Ground", {0, -42, 0}, {400, 24}, {0.42f, 0.62f, 0.25f, 1}, SpriteShape::Rect, -1);
  Shape("Hill", {-60, -30, 0}, {70, 26}, {0.36f, 0.55f, 0.22f, 1}, SpriteShape::Ellipse, -2);
  Picture("Crate", "Demo/Crate", {52, -25, 0}, 10);
  Picture("Crate", "Demo/Crate", {63, -25, 0}, 10);
  Picture("Crate", "Demo/Crate", {57.5f, -15, 0}, 10);

  // The aircraft bobs up and down, trailing smoke.
  GameObject* plane = Picture("Plane", "Demo/Plane", {-40, 8, 0}, 10, 2);
  auto* trail = plane->AddComponent<TrailRenderer>();
  trail->startColor = {1, 1, 1, 0.8f};
  trail->startWidth = 2.5f;
  trail->time = 0.6f;
  // The particle system is filled in before it is attached, so it joins the object with its final
  // settings. Ownership passes on in the std::move, after which smoke must not be used.
  auto smoke = std::make_unique<ParticleSystem>();
  smoke->loop = true;
  smoke->startColor = {0.9f, 0.9f, 0.9f, 0.9f};
  smoke->endColor = {0.6f, 0.6f, 0.6f, 0};
  smoke->startSpeed = 6;
  smoke->startSize = 1.6f;
  smoke->emissionRate = 30;
  smoke->spreadAngle = 60;
  // Being a child of the plane, the exhaust keeps its offset of -11 while the plane bobs, and
  // needs no tween of its own.
  GameObject* exhaust = GameObject::Create("Exhaust", plane);
  exhaust->transform().setLocalPosition({-11, 0, 0});
  exhaust->transform().setLocalEulerAngles({0, 0, 90});  // emits towards -x
  exhaust->AddComponent(std::move(smoke));
  // A loop count of -1 repeats without end and Yoyo plays every second leg backwards, so a full
  // bob takes 2 x 1.2 = 2.4 seconds and the cloud's drift 12. Neither object has a parent, so
  // their local positions are also world positions.
  Tweens::LocalMoveY(plane->transform(), 16, 1.2f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  Tweens::LocalMoveX(cloudA->transform(), -10, 6).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

  // The soldier walks on the spot.
  GameObject* soldier = GameObject::Create("Soldier");
  soldier->transform().setPosition({12, -30, 0});
  soldier->transform().setLocalScale({2.2f, 2.2f, 1});
  auto figure = std::make_unique<SkeletonAnimation>();
  figure->skeletonDataAsset = Resources::Load<SkeletonDataAsset>("Demo/Soldier");
  figure->animationName = "walk";
  figure->loop = true;
  figure->sortingOrder = 1;
  soldier->AddComponent(std::move(figure));
}

void BuildInterface() {
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();

  GameObject* banner = CreateUIObject("Banner", canvasObject, {760, 230}, {0, 360});
  banner->AddComponent<Image>()->color = {0.08f, 0.12f, 0.2f, 0.72f};
  Label(banner, "English", "Loading complete", {0, 48}, {740, 90}, 72, {1, 1, 1, 1});
  Label(banner, "Chinese", "加载完成", {0, -52}, {740, 100}, 80, {1, 0.86f, 0.3f, 1});

  GameObject* buttonObject = CreateUIObject("PlayButton", canvasObject, {320, 120}, {720, -400});
  auto* image = buttonObject->AddComponent<Image>();
  image->sprite = Sprite::Load("Demo/Button");
  // The green is only for a missing sprite; loaded art keeps the image's default colour instead of
  // being tinted.
  if (!image->sprite) image->color = {0.25f, 0.6f, 0.28f, 1};
  auto* button = buttonObject->AddComponent<Button>();
  Label(buttonObject, "Label", "Play", {0, 0}, {320, 120}, 56, {1, 1, 1, 1});
  Text* counter = Label(canvasObject, "Clicks", "Clicks: 0", {720, -300}, {400, 60}, 40, {0.1f, 0.15f, 0.25f, 1});
  // The listener outlives this function, so it cannot refer to a local int. The shared pointer
  // keeps the count alive for as long as a copy of the listener exists.
  auto clicks = std::make_shared<int>(0);
  Ref<Text> counterRef(counter);
  // The text is held through a Ref and looked up at each click, because it may be gone by then.
  // The increment sits inside that check, so clicks without a counter are not counted; the first
  // counted click shows 1.
  button->onClick.AddListener([clicks, counterRef] {
    if (Text* t = counterRef.Get()) t->text = "Clicks: <color=#d0302a>" + std::to_string(++*clicks) + "</color>";
  });
  // The "Play" label is the button's child and pulses with it, while the click counter hangs on
  // the canvas and keeps its size.
  Tweens::Scale(buttonObject->transform(), 1.08f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

  Label(canvasObject, "Hint", "F11 or Alt+Enter: full screen   <size=28>(demo)</size>", {-500, -480}, {900, 60}, 36,
        {1, 1, 1, 0.9f}, TextAnchor::MiddleLeft);
}

}  // namespace

void RegisterDemoScene() {
  // Nothing is built at registration; the objects appear when the manager runs this builder.
  // Whoever starts the scene must ask for it by the same kSceneName.
  SceneManager::Register(kSceneName, [](Scene&) {
    BuildWorld();
    BuildInterface();
  });
}

}  // namespace demo
