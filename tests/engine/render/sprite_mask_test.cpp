// Sprite masks: the convex cut they rest on, and pixels from the software rasterizer with a mask
// of a sprite's opaque shape and a mask made of what an object draws.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mask_pass.h"
#include "engine/render/offscreen.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

namespace engine {
namespace {

float TotalArea(const std::vector<Convex>& pieces) {
  float a = 0;
  for (const Convex& p : pieces) a += std::fabs(SignedArea(p));
  return a;
}

Convex Square(float x, float y, float size, bool clockwise = false) {
  Convex c{{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
  if (clockwise) std::reverse(c.begin(), c.end());
  return c;
}

TEST(SpriteMaskCut, PiecesOutsideAndInsideAddUpToTheSubject) {
  struct Case {
    const char* what;
    Convex mask;
    float outside, inside;
  };
  const Convex subject = Square(0, 0, 4);
  const Case cases[] = {
      {"half over", Square(2, -1, 6), 8, 8},
      {"half over, wound the other way", Square(2, -1, 6, true), 8, 8},
      {"a hole in the middle", Square(1, 1, 2), 12, 4},
      {"covering it all", Square(-1, -1, 6), 0, 16},
      {"apart", Square(10, 10, 2), 16, 0},
      {"a triangle over a corner", Convex{{2, -1}, {6, -1}, {6, 3}}, 15.5f, 0.5f},
      {"degenerate (a line)", Convex{{0, 0}, {2, 2}, {4, 4}}, 16, 0},
  };
  for (const Case& c : cases) {
    std::vector<Convex> outside;
    Convex inside;
    CutByConvex(subject, c.mask, outside, inside);
    EXPECT_NEAR(TotalArea(outside), c.outside, 1e-3) << c.what;
    EXPECT_NEAR(inside.empty() ? 0 : std::fabs(SignedArea(inside)), c.inside, 1e-3) << c.what;
    for (const Convex& p : outside) EXPECT_GE(p.size(), 3u) << c.what;
  }
}

// A picture of w x h pixels, opaque where `solid` says.
template <class F>
std::shared_ptr<Sprite> Picture(int w, int h, Uint8 r, Uint8 g, Uint8 b, F solid) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, r, g, b, solid(x, y) ? 255 : 0);
  return Sprite::FromSurface(s, "test", 10);  // 10 pixels a unit: one screen pixel a pixel
}

class SpriteMaskFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Screen::SetSize(1920, 1080);
    Scene::SetActive(&scene);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().setPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  }
  void TearDown() override {
    scene.Unload();
    Scene::SetActive(nullptr);
  }
  SpriteRenderer* Box(Vector3 at, Vector2 size, Color color, int order, SpriteMaskInteraction mode) {
    GameObject* o = GameObject::Create("box");
    o->transform().setPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->size = size;
    r->color = color;
    r->sortingOrder = order;
    r->maskInteraction = mode;
    return r;
  }
  // World (x, y) on the canvas: 10 pixels a unit about the centre.
  Color At(float x, float y) {
    return canvas.PixelAt(static_cast<int>(960 + x * 10), static_cast<int>(540 - y * 10));
  }
  void Render() {
    ASSERT_TRUE(canvas.ok());
    canvas.Render({&scene});
  }

  Scene scene{"Masks"};
  OffscreenCanvas canvas{1920, 1080};
};

const Color kRed{1, 0, 0, 1}, kBlack{0, 0, 0, 1}, kGreen{0, 1, 0, 1};

// A round mask of a sprite 20 units wide at the origin (its corners are clear), a red box marked
// outside-only over its right half, a green one marked inside-only across its bottom edge.
TEST_F(SpriteMaskFrame, ASpriteMaskHidesWhatShowsOutsideItAndShowsWhatShowsInside) {
  GameObject* hole = GameObject::Create("hole");
  auto* mask = hole->AddComponent<SpriteMask>();
  mask->sprite = Picture(200, 200, 255, 255, 255, [](int x, int y) { return (x - 100) * (x - 100) + (y - 100) * (y - 100) < 100 * 100; });
  Box({10, 0, 0}, {20, 16}, kRed, 0, SpriteMaskInteraction::VisibleOutsideMask);
  Box({-3, -9, 0}, {4, 4}, kGreen, 0, SpriteMaskInteraction::VisibleInsideMask);
  Box({-10, 20, 0}, {8, 8}, kRed, 0, SpriteMaskInteraction::None);
  Render();
  EXPECT_EQ(At(3, 0), kBlack) << "inside the mask: not drawn";
  EXPECT_EQ(At(5, 5), kBlack);
  EXPECT_EQ(At(12, 0), kRed) << "outside the mask: drawn";
  EXPECT_EQ(At(19, 7), kRed);
  EXPECT_EQ(At(8, 7.5f), kRed) << "within the sprite's box but outside its opaque circle";
  EXPECT_EQ(At(-3, -8), kGreen) << "inside-only, within the mask";
  EXPECT_EQ(At(-3, -10.8f), kBlack) << "inside-only, past the mask's edge";
  EXPECT_EQ(At(-10, 20), kRed) << "a renderer that ignores masks";
}

// A mask without a sprite is what its object draws: a drawn yellow disc; a red bar in front of
// it, marked outside-only, keeps only its ends, so it looks stuck through the disc.
TEST_F(SpriteMaskFrame, AnObjectsOwnDrawingIsItsMask) {
  GameObject* body = GameObject::Create("body");
  auto* disc = body->AddComponent<SpriteRenderer>();
  disc->shape = SpriteShape::Ellipse;
  disc->size = {10, 10};
  disc->color = {1, 1, 0, 1};
  body->AddComponent<SpriteMask>();
  Box({0, 0, 0}, {20, 1}, kRed, 5, SpriteMaskInteraction::VisibleOutsideMask);
  Render();
  EXPECT_EQ(At(0, 0), Color(1, 1, 0, 1)) << "the bar is hidden in the disc";
  EXPECT_EQ(At(4.5f, 0), Color(1, 1, 0, 1));
  EXPECT_EQ(At(7, 0), kRed);
  EXPECT_EQ(At(-9, 0), kRed);
}

TEST_F(SpriteMaskFrame, ACustomRangeActsOnlyOnTheOrdersWithinIt) {
  GameObject* hole = GameObject::Create("hole");
  auto* mask = hole->AddComponent<SpriteMask>();
  mask->sprite = Picture(100, 100, 255, 255, 255, [](int, int) { return true; });
  mask->isCustomRangeActive = true;
  mask->backSortingOrder = 0;   // after 0 ...
  mask->frontSortingOrder = 2;  // ... up to 2
  struct Case {
    int order;
    float y;
    bool hidden;
  };
  const Case cases[] = {{0, -4, false}, {1, -1, true}, {2, 2, true}, {3, 4, false}};
  for (const Case& c : cases) Box({0, c.y, 0}, {30, 1}, kRed, c.order, SpriteMaskInteraction::VisibleOutsideMask);
  Render();
  for (const Case& c : cases) {
    EXPECT_EQ(At(0, c.y), c.hidden ? kBlack : kRed) << "order " << c.order;
    EXPECT_EQ(At(10, c.y), kRed) << "order " << c.order << ", outside the mask";
  }
}

// The pieces left of a turned, textured sprite keep its picture where it was: a bar green on its
// left half and blue on its right, turned 90 degrees (left end down), with its middle masked.
TEST_F(SpriteMaskFrame, TheCutKeepsATurnedSpritesTexture) {
  GameObject* hole = GameObject::Create("hole");
  hole->AddComponent<SpriteMask>()->sprite = Picture(60, 60, 255, 255, 255, [](int, int) { return true; });
  GameObject* bar = GameObject::Create("bar");
  bar->transform().setEulerAngles({0, 0, 90});
  auto* r = bar->AddComponent<SpriteRenderer>();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 20, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_Rect left{0, 0, 100, 20}, right{100, 0, 100, 20};
  SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  r->sprite = Sprite::FromSurface(s, "bar", 10);
  r->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  Render();
  EXPECT_EQ(At(0, 0), kBlack);
  const Color low = At(0, -7), high = At(0, 7);
  EXPECT_GT(low.g, 0.9f) << "the green end, below";
  EXPECT_LT(low.b, 0.1f);
  EXPECT_GT(high.b, 0.9f) << "the blue end, above";
  EXPECT_LT(high.g, 0.1f);
}

}  // namespace
}  // namespace engine
