// The game's draw code: cameras, sorting, culling and materials, then pixels from the
// software rasterizer.
#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/frame_builder.h"
#include "engine/render/offscreen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// Each test gets a reset clock, a 1920x1080 screen and an active scene that holds only the main
// camera. The camera shows 192 by 108 world units, so one unit is ten pixels, and x runs from -96
// to 96 while the camera stays at x 0. The expected pixel positions follow from this.
class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Screen::SetSize(1920, 1080);
    // The scene must be active before the first Create, which takes no scene argument and puts its
    // object into the active one.
    Scene::SetActive(&scene);
    camObject = GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    camObject->transform().setPosition({0, 0, -10});
    camera = camObject->AddComponent<Camera>();
    camera->backgroundColor = {0, 0, 0, 1};
  }
  void TearDown() override {
    // Unload runs while the scene is still the active one. The pointer is then cleared because the
    // scene is a fixture member and dies with the test.
    scene.Unload();
    Scene::SetActive(nullptr);
  }
  // The box is centred on the given position, with its size in world units. The renderer belongs
  // to its object, so callers only borrow the pointer.
  SpriteRenderer* Box(const char* name, Vector3 at, Vector2 size, Color color, int order = 0) {
    GameObject* o = GameObject::Create(name);
    o->transform().setPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->size = size;
    r->color = color;
    r->sortingOrder = order;
    return r;
  }
  std::vector<Scene*> scenes() { return {&scene}; }

  Scene scene{"Frame"};
  GameObject* camObject = nullptr;
  Camera* camera = nullptr;
};

TEST_F(Frame, CameraMapsWorldToScreenBothWays) {
  camObject->transform().setPosition({100, 5, -10});
  // The view is 108 high and 108 * 1920 / 1080 = 192 wide, centred on the camera: left edge 100 -
  // 96 = 4, bottom edge 5 - 54 = -49.
  EXPECT_EQ(camera->ViewRect(), Rect(4, -49, 192, 108));
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 10);
  Vector3 s = camera->WorldToScreenPoint({100, 5, 0});
  EXPECT_FLOAT_EQ(s.x, 960);
  EXPECT_FLOAT_EQ(s.y, 540);
  // The z passed in is the distance from the camera, so 10 ahead of z -10 lands on the z 0 plane.
  Vector3 w = camera->ScreenToWorldPoint({0, 0, 10});
  EXPECT_FLOAT_EQ(w.x, 4);
  EXPECT_FLOAT_EQ(w.y, -49);
  EXPECT_FLOAT_EQ(w.z, 0);
  EXPECT_EQ(Camera::main(), camera);
  camera->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

// Layer outranks order and order outranks depth: d goes last despite its order of -9, b goes first
// with -1, and depth decides between a and c, which tie at 5.
TEST_F(Frame, SortsByLayerThenOrderThenDepthThenSceneOrder) {
  auto* a = Box("a", {0, 0, 0}, {1, 1}, {1, 0, 0, 1}, 5);
  auto* b = Box("b", {0, 0, 0}, {1, 1}, {0, 1, 0, 1}, -1);
  auto* c = Box("c", {0, 0, 5}, {1, 1}, {0, 0, 1, 1}, 5);   // farther: before a
  auto* d = Box("d", {0, 0, 0}, {1, 1}, {1, 1, 0, 1}, -9);
  d->sortingLayer = 1;                                      // a higher layer draws last
  (void)a; (void)b; (void)c;
  FrameBuilder fb;
  DrawList out;
  fb.Build(scenes(), out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out.items()[0].color, Color(0, 1, 0, 1));
  EXPECT_EQ(out.items()[1].color, Color(0, 0, 1, 1));
  EXPECT_EQ(out.items()[2].color, Color(1, 0, 0, 1));
  EXPECT_EQ(out.items()[3].color, Color(1, 1, 0, 1));
}

TEST_F(Frame, CullsWhatTheCameraCannotSeeAndSkipsDisabled) {
  Box("inside", {90, 0, 0}, {10, 10}, {1, 1, 1, 1});
  Box("edge", {100, 0, 0}, {10, 10}, {1, 1, 1, 1});        // overlaps the right edge (x 96)
  Box("outside", {200, 0, 0}, {10, 10}, {1, 1, 1, 1});
  auto* off = Box("disabled", {0, 0, 0}, {10, 10}, {1, 1, 1, 1});
  off->setEnabled(false);
  GameObject* hidden = Box("inactive", {0, 0, 0}, {10, 10}, {1, 1, 1, 1})->gameObject();
  hidden->SetActive(false);
  FrameBuilder fb;
  DrawList out;
  fb.Build(scenes(), out);
  EXPECT_EQ(out.size(), 2u);
  // Only the box at x 195 to 205 counts as culled. The disabled renderer and the inactive object
  // are left out without being counted.
  EXPECT_EQ(fb.stats().culled, 1);
}

TEST_F(Frame, MaterialTintAndFillPhaseChangeColours) {
  auto* r = Box("flash", {0, 0, 0}, {2, 2}, {0.2f, 0.4f, 0.6f, 1});
  Material* m = r->material();
  m->SetShader("SkeletonFill");
  m->SetFloat("_FillPhase", 0.5f);
  m->SetColor("_FillColor", {1, 1, 1, 1});
  FrameBuilder fb;
  DrawList out;
  fb.Build(scenes(), out);
  ASSERT_EQ(out.size(), 1u);
  // The fill phase blends from the renderer's colour to the fill colour: 0.2 + (1 - 0.2) * 0.5 =
  // 0.6 for red, 0.6 + (1 - 0.6) * 0.5 = 0.8 for blue.
  EXPECT_NEAR(out.items()[0].color.r, 0.6f, 1e-5);
  EXPECT_NEAR(out.items()[0].color.b, 0.8f, 1e-5);
  // The material is this renderer's own: a copy made from it does not share it.
  GameObject* copy = Instantiate(*r->gameObject());
  copy->GetComponent<SpriteRenderer>()->material()->SetFloat("_FillPhase", 0);
  EXPECT_FLOAT_EQ(m->GetFloat("_FillPhase"), 0.5f);
}

TEST_F(Frame, SoftwareRasterizerDrawsShapesWhereTheCameraShowsThem) {
  Box("red", {-48, 0, 0}, {20, 20}, {1, 0, 0, 1});          // left half of the screen
  auto* blue = Box("blue", {48, 0, 0}, {20, 20}, {0, 0, 1, 1});
  blue->shape = SpriteShape::Ellipse;
  OffscreenCanvas canvas(1920, 1080);
  ASSERT_TRUE(canvas.ok());
  canvas.Render(scenes());
  // World x -48 is pixel 960 - 480 = 480; world y 0 is pixel row 540.
  EXPECT_EQ(canvas.PixelAt(480, 540), Color(1, 0, 0, 1));
  EXPECT_EQ(canvas.PixelAt(1440, 540), Color(0, 0, 1, 1));
  // The radius is 100 pixels and this point is about 134 from the centre, yet within the 200 pixel
  // square around the shape, so a filled box would show blue here.
  EXPECT_EQ(canvas.PixelAt(1440 + 95, 540 - 95), Color(0, 0, 0, 1));  // outside the ellipse's curve
  EXPECT_EQ(canvas.PixelAt(960, 540), Color(0, 0, 0, 1));
}

TEST_F(Frame, TextMeshDrawsEnglishAndChinese) {
  for (auto [name, text, y] : {std::tuple{"en", "Loaded", 20.0f}, std::tuple{"zh", "加载完成", -20.0f}}) {
    GameObject* o = GameObject::Create(name);
    o->transform().setPosition({0, y, 0});
    auto* t = o->AddComponent<TextMesh>();
    t->text = text;
    t->fontSize = 10;
    t->size = {80, 12};
    t->color = {1, 1, 1, 1};
  }
  OffscreenCanvas canvas(1920, 1080);
  canvas.Render(scenes());
  // Counts bright samples in rows y0 up to but not including y1, at every second pixel both ways.
  // Columns 560 to 1360 are the 80 unit text box around pixel 960.
  auto litPixels = [&](int y0, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = 560; x < 1360; x += 2)
        if (canvas.PixelAt(x, y).r > 0.5f) ++lit;
    return lit;
  };
  EXPECT_GT(litPixels(280, 400), 200);  // "Loaded" around row 340
  EXPECT_GT(litPixels(680, 800), 200);  // the Chinese line around row 740
  EXPECT_EQ(litPixels(450, 630), 0);
}

TEST_F(Frame, TextWhoseSizeChangesEveryFrameKeepsFewFontsOpen) {
  if (Fonts::FontPath().empty()) GTEST_SKIP() << "no font on this machine";
  GameObject* o = GameObject::Create("pop");
  auto* t = o->AddComponent<TextMesh>();
  t->text = "+125";
  t->size = {80, 40};
  t->color = {1, 1, 1, 1};
  OffscreenCanvas canvas(480, 270);
  for (int i = 0; i < 120; ++i) {  // a growing pop-up number: a new pixel size each frame
    t->fontSize = 1 + 0.4f * static_cast<float>(i);
    canvas.Render(scenes());
  }
  // The sizes run from 1 to 48.6 over 120 frames, so keeping a font open for each would break this
  // bound.
  EXPECT_LE(Fonts::OpenCount(), 33u);
  Fonts::CloseAll();
}

TEST_F(Frame, TrailKeepsRecentPointsWhileEmitting) {
  GameObject* o = GameObject::Create("Stone");
  auto* trail = o->AddComponent<TrailRenderer>();
  trail->time = 0.25f;
  for (int i = 0; i < 10; ++i) {
    Time::BeginFrame(0.1f);
    o->transform().setPosition({static_cast<float>(i), 0, 0});
    scene.Update();
    scene.LateUpdate();
  }
  // The kept points are 0, 0.1 and 0.2 s old; the one before them, at 0.3 s, has expired. Three
  // points make two segments, hence two draw items below.
  EXPECT_EQ(trail->positionCount(), 3u);  // points of the last 0.25 s
  DrawList out;
  trail->AppendDrawItems(out);
  EXPECT_EQ(out.size(), 2u);
  trail->emitting = false;
  for (int i = 0; i < 5; ++i) {
    Time::BeginFrame(0.1f);
    // LateUpdate alone ages the trail. With no new points, 0.5 s outlasts even the newest one.
    scene.LateUpdate();
  }
  EXPECT_EQ(trail->positionCount(), 0u);
}

}  // namespace
}  // namespace engine
