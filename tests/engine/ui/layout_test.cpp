/*
 * Checks where interface rectangles end up, against positions worked out by hand for a 1920 x 1080
 * screen. It starts with canvas scaling and anchors, goes on to grid layout and scrolling driven
 * by simulated pointer frames, and ends with partly filled images, first as polygons and then as
 * rendered pixels. The tests build their objects under the fixture's canvas. Canvas positions
 * count from its centre with y up, so that centre is screen point (960, 540).
 */
#include "engine/render/offscreen.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

// Allows a thousandth of a unit for rounding. The label tells apart the many checks within one
// test.
void ExpectNear(Vector2 got, Vector2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

TEST_F(UiTest, CanvasCoversTheScreenInCanvasUnits) {
  auto* rt = canvasObject->GetComponent<RectTransform>();
  ExpectNear(rt->size(), {1920, 1080}, "reference size");
  // A 1280 x 720 screen: still 1080 units high, one pixel is 1.5 units.
  Screen::SetSize(1280, 720);
  // The canvas is refitted explicitly after each change of screen size, before its rectangle is
  // read.
  canvas->FitToScreen();
  ExpectNear(rt->size(), {1920, 1080}, "scaled");
  EXPECT_FLOAT_EQ(Canvas::HeightRatio(), 720 / 1080.0f);
  GameObject* corner = CreateUIObject("Corner", canvasObject, {100, 100});
  auto* crt = corner->GetComponent<RectTransform>();
  // Anchor and pivot both sit at the top right, so an anchored position of 0 puts the object's
  // top-right corner exactly on the canvas's.
  crt->setAnchors({1, 1}, {1, 1});
  crt->setPivot({1, 1});
  crt->setAnchoredPosition({0, 0});
  Vector3 c[4];
  crt->GetWorldCorners(c);
  ExpectNear({c[2].x, c[2].y}, {1280, 720}, "top-right corner in screen pixels");
  // World corners are in pixels: 100 canvas units become 100 / 1.5, about 66.7 pixels.
  ExpectNear({c[0].x, c[0].y}, {1280 - 100 / 1.5f, 720 - 100 / 1.5f}, "bottom-left corner");
  // An ultra-wide screen is wider in canvas units.
  Screen::SetSize(2560, 1080);
  canvas->FitToScreen();
  ExpectNear(rt->size(), {2560, 1080}, "wide");
  crt->GetWorldCorners(c);
  ExpectNear({c[2].x, c[2].y}, {2560, 1080}, "anchored corner follows the screen");
  // The screen size is static state, and the positions in the other tests assume this one.
  Screen::SetSize(1920, 1080);
}

TEST_F(UiTest, AnchoredPositionFollowsAnchorsPivotAndMoves) {
  GameObject* panel = CreateUIObject("Panel", canvasObject, {800, 600}, {100, 50});
  GameObject* child = CreateUIObject("Child", panel, {200, 100});
  auto* rt = child->GetComponent<RectTransform>();
  // The 800 x 600 panel has its pivot in the middle, so its bottom-left corner is at (-400, -300)
  // in local terms and the child lands at (-390, -280).
  rt->setAnchors({0, 0}, {0, 0});  // bottom-left of the panel
  rt->setPivot({0, 0});
  rt->setAnchoredPosition({10, 20});
  ExpectNear(child->transform().localPosition().XY(), {-400 + 10, -300 + 20}, "local from the parent's pivot");
  ExpectNear(child->transform().position().XY(), {960 + 100 - 390, 540 + 50 - 280}, "screen pixels");

  // Moving the transform (a tween) moves the anchored position; resizing the parent keeps it.
  child->transform().setLocalPosition({-300, -200, 0});
  ExpectNear(rt->anchoredPosition(), {100, 100}, "after a local move");
  // The left edge moves from -400 to -500. The anchored position holds, so the local position has
  // to change with it.
  panel->GetComponent<RectTransform>()->setSizeDelta({1000, 600});
  ExpectNear(rt->anchoredPosition(), {100, 100}, "kept across the parent's resize");
  ExpectNear(child->transform().localPosition().XY(), {-500 + 100, -300 + 100}, "placed against the new size");

  // Stretching anchors size the child with its parent.
  rt->setAnchors({0, 0}, {1, 1});
  // With stretched anchors the size delta is added to the parent's size: 1000 - 20 = 980 by 600 -
  // 20 = 580.
  rt->setSizeDelta({-20, -20});
  ExpectNear(rt->size(), {980, 580}, "stretched");
  panel->GetComponent<RectTransform>()->setSizeDelta({500, 300});
  ExpectNear(rt->size(), {480, 280}, "follows the parent");

  // Re-parenting keeps the world place; the anchored position is read against the new parent.
  Vector3 before = child->transform().position();
  child->transform().SetParent(&canvasObject->transform(), true);
  ExpectNear(child->transform().position().XY(), before.XY(), "world place kept");
  // Writing the value back to itself moves the child if that value still refers to the old parent,
  // so this shows whether re-parenting updated it.
  rt->setAnchoredPosition(rt->anchoredPosition());
  ExpectNear(child->transform().position().XY(), before.XY(), "anchored position matches the new parent");
}

// The rectangle is sized while inactive and without a parent, then parented and moved through its
// transform. Activation must not put it back where it was first placed.
TEST_F(UiTest, AMoveBeforeTheFirstActivationIsKept) {
  GameObject* row = CreateUIObject("Row", canvasObject, {1200, 200});
  GameObject* figure = GameObject::Create("Figure");
  figure->SetActive(false);
  auto* rt = figure->AddComponent<RectTransform>();
  rt->setSize({115, 150});  // placed once while it has no parent
  figure->transform().SetParent(&row->transform(), false);
  figure->transform().setLocalPosition({240, -60, 0});
  figure->SetActive(true);
  ExpectNear(figure->transform().localPosition().XY(), {240, -60}, "kept through the first activation");
  ExpectNear(rt->anchoredPosition(), {240, -60}, "read as its anchored position");
}

TEST_F(UiTest, GridLaysChildrenOutFromItsCorner) {
  GameObject* grid = CreateUIObject("Grid", canvasObject, {330, 400});
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  layout->cellSize = {100, 50};
  layout->spacing = {10, 5};
  // Left, right, top, bottom: the first cell starts 5 in from the left and 10 down from the top.
  layout->padding = {5, 5, 10, 0};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(CreateUIObject("Cell", grid)->GetComponent<RectTransform>());
  layout->SetLayout();
  int cols = 0, rows = 0;
  layout->CellCounts(cols, rows);
  // Spacing is added once to the inner width because the last column needs no gap after it: 320 +
  // 10 = 330, which holds three steps of 110.
  EXPECT_EQ(cols, 3);  // (330 - 10 + 10) / 110
  EXPECT_EQ(rows, 2);
  // Cell centres relative to the grid's top-left corner.
  auto topLeftOffset = [&](RectTransform* rt) {
    Vector2 p = rt->transform().localPosition().XY();
    return Vector2{p.x + 165, p.y - 200};
  };
  ExpectNear(topLeftOffset(cells[0]), {5 + 50, -(10 + 25)}, "first cell");
  ExpectNear(topLeftOffset(cells[2]), {5 + 220 + 50, -(10 + 25)}, "third cell");
  ExpectNear(topLeftOffset(cells[3]), {5 + 50, -(10 + 55 + 25)}, "second row");
  ExpectNear(cells[4]->size(), {100, 50}, "cell size");
  // Three columns take 3 * 100 + 2 * 10 = 320 and two rows 2 * 50 + 5 = 105, each with its padding
  // added.
  ExpectNear(layout->PreferredSize(), {10 + 320, 10 + 105}, "preferred size");

  cells[1]->gameObject()->SetActive(false);  // inactive children take no cell
  layout->constraint = GridConstraint::FixedColumnCount;
  layout->constraintCount = 2;
  // Changing a child or a constraint is followed by a new SetLayout here. The cell at index 2 is
  // now the second active one, so it takes column two.
  layout->SetLayout();
  ExpectNear(topLeftOffset(cells[2]), {5 + 110 + 50, -(10 + 25)}, "moves up into the gap");
}

TEST_F(UiTest, ScrollRectDragsContentAndKeepsItInsideTheView) {
  GameObject* view = CreateUIObject("Scroll", canvasObject, {400, 200});
  view->AddComponent<Image>();
  view->AddComponent<RectMask2D>();
  GameObject* content = CreateUIObject("Content", view, {1200, 200});
  auto* crt = content->GetComponent<RectTransform>();
  // Content is pinned by its left edge, so x runs from 0 down to -(1200 - 400) = -800, and the
  // normalized position is -x / 800.
  crt->setAnchors({0, 0.5f}, {0, 0.5f});
  crt->setPivot({0, 0.5f});
  crt->setAnchoredPosition({0, 0});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = crt;
  scroll->vertical = false;
  // Without inertia the content stays where the drag leaves it, so exact positions can be
  // compared.
  scroll->inertia = false;
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4);

  Vector2 at{960, 540};
  Frame(at, true);
  // Far enough to begin the drag. The release frame then measures from the press point, so the
  // content moves the full 300.
  Frame(at + Vector2{-50, 0});
  Frame(at + Vector2{-300, 30}, false, true);
  EXPECT_NEAR(crt->anchoredPosition().x, -300, 1e-3);
  EXPECT_NEAR(crt->anchoredPosition().y, 0, 1e-3);  // vertical scrolling is off
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 300 / 800.0f, 1e-4);

  scroll->setHorizontalNormalizedPosition(1);
  EXPECT_NEAR(crt->anchoredPosition().x, -800, 1e-3);
  Frame(at, true);
  Frame(at + Vector2{-500, 0}, false, true);  // past the end: held at the edge
  EXPECT_NEAR(crt->anchoredPosition().x, -800, 1e-3);
}

// Inertia keeps its default here. The content is 2000 high in a view of 200, so it can travel 1800
// upwards.
TEST_F(UiTest, ScrollRectGlidesAfterADragAndStopsAtTheEdge) {
  GameObject* view = CreateUIObject("Scroll", canvasObject, {400, 200});
  view->AddComponent<Image>();
  GameObject* content = CreateUIObject("Content", view, {400, 2000});
  auto* crt = content->GetComponent<RectTransform>();
  crt->setAnchors({0.5f, 1}, {0.5f, 1});
  crt->setPivot({0.5f, 1});
  crt->setAnchoredPosition({0, 0});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = crt;
  scroll->horizontal = false;
  Vector2 at{960, 540};
  Frame(at, true);
  // Five steps of 20 pixels build up the speed that carries the content on after the release.
  for (int i = 1; i <= 5; ++i) Frame(at + Vector2{0, 20.0f * i});
  Frame(at + Vector2{0, 100}, false, true);
  float released = crt->anchoredPosition().y;
  EXPECT_GE(released, 100 - 1e-3);  // followed the finger (and began to glide in the release frame)
  for (int i = 0; i < 30; ++i) Frame(at + Vector2{0, 100});
  EXPECT_GT(crt->anchoredPosition().y, released + 10);  // glided on
  // Long enough for the glide to die out or meet the edge; in both cases the speed has to end near
  // 0.
  for (int i = 0; i < 600; ++i) Frame(at);
  EXPECT_LE(crt->anchoredPosition().y, 1800 + 1e-3);
  EXPECT_NEAR(scroll->velocity.y, 0, 1);
}

TEST(RadialFill, PolygonCoversTheSweptPartOfTheRectangle) {
  Rect r{-50, -50, 100, 100};
  // Shoelace formula, with the modulo closing the outline. The absolute value makes clockwise and
  // counter-clockwise polygons count alike.
  auto area = [](const std::vector<Vector2>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      const Vector2& u = p[i];
      const Vector2& v = p[(i + 1) % p.size()];
      a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) / 2;
  };
  struct Case { float start, sweep; double area; };
  // Angles are in degrees, with 0 to the right, 270 at the bottom and positive sweeps
  // counter-clockwise. The full square is 10000, so a quarter is 2500. The last case is a triangle
  // 50 wide and 50 * tan(30), about 28.9, high: an area near 722.
  const Case cases[] = {
      {270, -90, 2500},    // a quarter, clockwise from the bottom
      {270, 90, 2500},     // a quarter, counter-clockwise
      {270, -180, 5000},   // half
      {270, -270, 7500},   // three quarters (not convex: a fan from the centre)
      {270, -45, 1250},    // an eighth: corner to mid-edge
      {0, 30, 50 * 50 * std::tan(30 * kDeg2Rad) / 2},
  };
  for (const Case& c : cases) {
    auto p = RadialFillPolygon(r, r.center(), c.start, c.sweep);
    EXPECT_NEAR(area(p), c.area, 1e-2) << c.start << " " << c.sweep;
    // Points on the outline may miss the edge by a rounding error, so the test rectangle is
    // slightly larger on every side.
    Rect grown{r.x - 1e-3f, r.y - 1e-3f, r.w + 2e-3f, r.h + 2e-3f};
    for (const Vector2& q : p) EXPECT_TRUE(grown.Contains(q));
  }
}

TEST_F(UiTest, FilledImagesDrawOnlyTheirFill) {
  GameObject* bar = CreateUIObject("Bar", canvasObject, {400, 40}, {0, 0});
  auto* image = bar->AddComponent<Image>();
  image->color = {1, 0, 0, 1};
  image->type = ImageType::Filled;
  image->fillMethod = FillMethod::Horizontal;
  // The bar spans x 760 to 1160, so a quarter fill ends at 860. The probes below, at 810 and 910,
  // lie on either side of that edge.
  image->fillAmount = 0.25f;
  GameObject* dial = CreateUIObject("Dial", canvasObject, {200, 200}, {0, -300});
  auto* radial = dial->AddComponent<Image>();
  radial->color = {0, 1, 0, 1};
  radial->type = ImageType::Filled;
  radial->fillMethod = FillMethod::Radial360;
  radial->fillOrigin = 2;  // from the top, clockwise: the first quarter is top-right
  radial->fillAmount = 0.25f;
  Frame({0, 0});
  // Hides the fixture's canvas of the same name for the rest of this test.
  OffscreenCanvas canvas(1920, 1080);
  canvas.Render({&scene});
  // Screen rows run top-down: canvas y 0 is row 540, canvas y -300 is row 840.
  EXPECT_EQ(canvas.PixelAt(960 - 150, 540), Color(1, 0, 0, 1));
  EXPECT_EQ(canvas.PixelAt(960 - 50, 540), Color(0, 0, 0, 1));
  EXPECT_EQ(canvas.PixelAt(960 + 50, 840 - 50), Color(0, 1, 0, 1));   // top-right quarter
  EXPECT_EQ(canvas.PixelAt(960 - 50, 840 - 50), Color(0, 0, 0, 1));   // top-left: not yet
  EXPECT_EQ(canvas.PixelAt(960 + 50, 840 + 50), Color(0, 0, 0, 1));   // bottom-right: not yet

  // A canvas group's alpha fades everything under it; a mask clips it.
  canvasObject->AddComponent<CanvasGroup>()->alpha = 0;
  canvas.Render({&scene});
  EXPECT_EQ(canvas.PixelAt(960 - 150, 540), Color(0, 0, 0, 1));
}

}  // namespace
}  // namespace engine::testing
