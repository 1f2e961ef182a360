/*
 * Checks the mapping between window points and a fixed reference canvas that is scaled evenly to
 * fit the window and centred between bars. Window y grows downward and reference y upward, so each
 * conversion also flips y. The table is mapped there and back, and the other tests cover points in
 * the bars and an empty window.
 */
#include "engine/render/letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct MapCase {
  float windowW, windowH;
  Vector2 window;     // top-left origin
  Vector2 reference;  // bottom-left origin
};

TEST(Letterbox, WindowPointsMapBackToReferencePixels) {
  const MapCase cases[] = {
      {1920, 1080, {0, 0}, {0, 1080}},            // same size: only y flips
      {1920, 1080, {1920, 1080}, {1920, 0}},
      {960, 540, {480, 270}, {960, 540}},         // half size, centre
      {960, 540, {0, 540}, {0, 0}},               // bottom-left corner
      {1920, 1440, {0, 180}, {0, 1080}},          // 4:3: bars of 180 above and below
      {1920, 1440, {1920, 1260}, {1920, 0}},
      {2560, 1080, {320, 0}, {0, 1080}},          // ultra-wide: bars of 320 left and right
      {2560, 1080, {1280, 540}, {960, 540}},
  };
  for (const MapCase& c : cases) {
    Letterbox lb{1920, 1080, c.windowW, c.windowH};
    Vector2 got = lb.WindowToReference(c.window);
    EXPECT_NEAR(got.x, c.reference.x, 1e-3) << c.windowW << "x" << c.windowH;
    EXPECT_NEAR(got.y, c.reference.y, 1e-3) << c.windowW << "x" << c.windowH;
    Vector2 back = lb.ReferenceToWindow(got);
    EXPECT_NEAR(back.x, c.window.x, 1e-3);
    EXPECT_NEAR(back.y, c.window.y, 1e-3);
  }
}

TEST(Letterbox, BarsFallOutsideTheCanvas) {
  Letterbox lb{1920, 1080, 2560, 1080};
  EXPECT_EQ(lb.viewport(), Rect(320, 0, 1920, 1080));
  EXPECT_LT(lb.WindowToReference({100, 500}).x, 0);
  EXPECT_GT(lb.WindowToReference({2500, 500}).x, 1920);
  // Width limits the fit here: the scale 1000 / 1920 gives a height of 1080 * 1000 / 1920 = 562.5,
  // and the remaining height splits into two equal bars.
  Letterbox tall{1920, 1080, 1000, 2000};
  Rect v = tall.viewport();
  EXPECT_NEAR(v.w, 1000, 1e-3);
  EXPECT_NEAR(v.h, 562.5f, 1e-3);
  EXPECT_NEAR(v.y, (2000 - 562.5f) / 2, 1e-3);
  // Row 10 lies in the upper bar, so it maps above the canvas top: points in bars are not clamped.
  EXPECT_GT(tall.WindowToReference({500, 10}).y, 1080);
}

TEST(Letterbox, DegenerateWindowDoesNotDivideByZero) {
  // A zero sized window gives a scale of 0, and dividing by it would yield infinity or NaN.
  Letterbox lb{1920, 1080, 0, 0};
  Vector2 p = lb.WindowToReference({0, 0});
  EXPECT_TRUE(std::isfinite(p.x));
  EXPECT_TRUE(std::isfinite(p.y));
}

}  // namespace
}  // namespace engine
