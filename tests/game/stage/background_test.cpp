// Parallax layers: they move against the camera at their rate and wrap only once strictly past
// their left border, taking a hidden sprite's state at the wrap.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/stage/background.h"
#include "tests/game/stage/world_fixture.h"

namespace {

class BackgroundTest : public world_test::WorldFixture {
 protected:
  BackGroundRoll* Layer(float ratio) {
    engine::GameObject* go = scene.CreateObject("Layer");
    auto* layer = go->AddComponent<BackGroundRoll>();
    layer->m_LeftBroder = -100;
    layer->m_RightBroder = 100;
    layer->m_Ratio = ratio;
    layer->m_CameraTransform = camera->gameObject();
    layer->m_SpriteRenderer = go->AddComponent<engine::SpriteRenderer>();
    return layer;
  }
  float X(const BackGroundRoll* l) const { return l->gameObject()->transform().localPosition().x; }
  void SetX(BackGroundRoll* l, float x) { l->gameObject()->transform().setLocalPosition({x, 5, 20}); }
};

TEST_F(BackgroundTest, MovesAgainstTheCameraAndWrapsOnlyStrictlyPastItsBorder) {
  BackGroundRoll* layer = Layer(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(layer->RollLength(), 200);
  EXPECT_GE(X(layer), -100);
  EXPECT_LE(X(layer), 200);
  SetX(layer, -90);
  SetCameraX(20);
  Frames(1);
  EXPECT_FLOAT_EQ(X(layer), -100);  // moved by 20 x 0.5, exactly on the border: no wrap
  Frames(1);
  EXPECT_FLOAT_EQ(X(layer), -100);
  SetCameraX(22);
  Frames(1);
  EXPECT_FLOAT_EQ(X(layer), -101);
  Frames(1);  // the wrap comes at the next frame
  EXPECT_GE(X(layer), 100);
  EXPECT_LE(X(layer), 200);
  EXPECT_FLOAT_EQ(layer->gameObject()->transform().localPosition().y, 5);
}

TEST_F(BackgroundTest, RatioZeroNeverMovesAndAHiddenLayerHidesOnlyAtItsWrap) {
  BackGroundRoll* still = Layer(0);
  BackGroundRoll* front = Layer(1);
  engine::GameObject* manager = scene.CreateObject("Background");
  auto* m = manager->AddComponent<BackGroundManager>();
  m->m_FrontList.emplace_back(front);
  Frames(1);
  SetX(still, 0);
  SetX(front, -95);
  m->SetFrontsActive(false);
  SetCameraX(500);
  Frames(1);
  EXPECT_FLOAT_EQ(X(still), 0);
  EXPECT_TRUE(front->m_SpriteRenderer->enabled());  // still in view: drawn until it wraps
  Frames(1);
  EXPECT_FALSE(front->m_SpriteRenderer->enabled());
  SetCameraX(-500);  // the camera goes back: the layer runs right without bound
  Frames(1);
  EXPECT_GT(X(front), 500);
}

}  // namespace
