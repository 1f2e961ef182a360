// The interface keeps its canvas and rectangle lookups until the hierarchy changes: every change
// that could alter them must be seen.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "tests/support/scene_fixture.h"

using namespace engine;

namespace {

using KeptLookupTest = test_support::ActiveSceneTest;

TEST_F(KeptLookupTest, AGraphicsCanvasFollowsTheHierarchy) {
  GameObject* a = GameObject::Create("a");
  Canvas* canvasA = a->AddComponent<Canvas>();
  GameObject* b = GameObject::Create("b");
  Canvas* canvasB = b->AddComponent<Canvas>();
  GameObject* panel = CreateUIObject("panel", a);
  GameObject* icon = CreateUIObject("icon", panel);
  auto* image = icon->AddComponent<Image>();
  EXPECT_EQ(image->canvas(), canvasA);
  panel->transform().SetParent(&b->transform(), false);
  EXPECT_EQ(image->canvas(), canvasB);
  Canvas* inner = panel->AddComponent<Canvas>();
  EXPECT_EQ(image->canvas(), inner);
  EXPECT_FALSE(inner->isRootCanvas());
  Destroy(inner);
  Frame();
  EXPECT_EQ(image->canvas(), canvasB);
  EXPECT_EQ(image->rectTransform(), icon->GetComponent<RectTransform>());
}

}  // namespace
