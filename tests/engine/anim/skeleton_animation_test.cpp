/*
 * Checks that skeleton figures load, pose, draw and play their animations. The fixture loads one
 * soldier asset for each test, and figures made from it are stepped with Frames and then read
 * through their skeleton, their animation state or the items AppendDrawItems writes. One frame is
 * 0.125 seconds, which the expected track times and the hand-stepped reference rely on. Further
 * tests cover template copies, events, the canvas variant and broken input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "tests/support/scene_fixture.h"

using namespace engine;

namespace {

class SkeletonAnimationTest : public test_support::SceneFixture {
 protected:
  SkeletonAnimationTest() : SceneFixture("Figures") {}
  // Runs once, ahead of the first SetUp, so the registration is in place when SetUp loads a
  // SkeletonDataAsset.
  static void SetUpTestSuite() { RegisterAnim(); }
  void SetUp() override {
    SceneFixture::SetUp();
    soldier = Resources::Load<SkeletonDataAsset>("Demo/Soldier");
  }
  SkeletonAnimation* Figure() {
    GameObject* go = GameObject::Create("soldier");
    auto* figure = go->AddComponent<SkeletonAnimation>();
    figure->SetSkeletonData(soldier);
    return figure;
  }
  static size_t DrawnShapes(const SkeletonData& d) {
    return static_cast<size_t>(std::count_if(d.bones().begin(), d.bones().end(),
                                             [](const BoneData& b) { return b.shape.Drawable(); }));
  }

  Ref<SkeletonDataAsset> soldier;
};

TEST_F(SkeletonAnimationTest, DemoSoldierHasItsAnimationsAndHitEvent) {
  ASSERT_TRUE(soldier);
  const SkeletonData& d = *soldier->data;
  for (const char* name : {"idle", "walk", "attack"}) EXPECT_NE(d.FindAnimation(name), nullptr) << name;
  const Animation* attack = d.FindAnimation("attack");
  ASSERT_EQ(attack->events.size(), 1u);
  // Compares addresses: the timeline event must point at the skeleton's own declared event, and
  // the hit counter further down relies on that.
  EXPECT_EQ(attack->events[0].data, d.FindEvent("hit"));
  EXPECT_NE(d.FindSkin("evil"), nullptr);
  EXPECT_EQ(DrawnShapes(d), 8u);
}

TEST_F(SkeletonAnimationTest, FigureDrawsItsShapesAndFacingMirrorsThem) {
  SkeletonAnimation* figure = Figure();
  figure->transform().setPosition({50, 0, 0});
  DrawList right;
  figure->AppendDrawItems(right);
  ASSERT_EQ(right.size(), 8u);
  Rect bounds;
  ASSERT_TRUE(figure->GetBounds(bounds));
  for (const DrawItem& item : right.items()) {
    // Polygons keep their corners in the list's point array, so only the other kinds are tested by
    // the centre of their rect.
    if (item.kind != DrawKind::Polygon) {
      EXPECT_TRUE(bounds.Contains(item.xf.Apply(item.rect.center())));
    }
  }

  // The weapon points forward: right of the body when facing right, left when facing left.
  auto weaponTipX = [&](DrawList& list) {
    // The weapon is expected as the last item. Its first is an index into the points of the same
    // list, so first + 2 is its third corner, the tip; the index means nothing in another list.
    const DrawItem& weapon = list.items().back();
    return weapon.xf.Apply(list.points()[weapon.first + 2]).x;
  };
  EXPECT_GT(weaponTipX(right), 50);
  // Mirrors the figure about its own position: a tip at 50 + d moves to 50 - d.
  figure->skeleton().ScaleX = -1;
  DrawList left;
  figure->AppendDrawItems(left);
  EXPECT_LT(weaponTipX(left), 50);
}

// The bones are posed only when something looks at them, and then as the last step left the
// animations: the same pose as one set at every step, kept until the next step.
TEST_F(SkeletonAnimationTest, BonesLookedAtShowTheLastStepsPoseAndAHandSetBoneStaysForTheDraw) {
  SkeletonAnimation* figure = Figure();
  // A second skeleton, posed with Apply after every Update, gives the expected bones without any
  // deferral.
  Skeleton reference(soldier->data);
  AnimationState referenceState(soldier->data);
  auto both = [&](auto&& call) {
    call(figure->state());
    call(referenceState);
  };
  auto step = [&] {
    Frames(1);  // the figure's Update steps it
    // Must equal the fixture's frame length, or the two states drift apart.
    referenceState.Update(0.125f);
    referenceState.Apply(reference);
  };
  auto expectSamePose = [&](const char* when) {
    const auto& bones = figure->skeleton().bones();
    ASSERT_EQ(bones.size(), reference.bones().size());
    for (size_t i = 0; i < bones.size(); ++i) {
      const Bone& a = *bones[i];
      const Bone& b = *reference.bones()[i];
      // Exact equality is meant: both sides take the same steps on the same data, so no rounding
      // difference is expected.
      EXPECT_TRUE(a.x == b.x && a.y == b.y && a.rotation == b.rotation && a.scaleX == b.scaleX &&
                  a.scaleY == b.scaleY)
          << when << ": bone " << i;
    }
  };
  both([](AnimationState& s) { s.SetAnimation(0, "walk", true); });
  for (int i = 0; i < 3; ++i) step();
  // Changed after a step and before anyone looked: the bones still show the step's pose.
  both([](AnimationState& s) { s.SetAnimation(0, "attack", false); });
  // The reference was last applied after 3 x 0.125 = 0.375 seconds of walk, before the switch, so
  // the figure must show that pose and not the start of attack.
  expectSamePose("after the change");
  for (int i = 0; i < 2; ++i) step();
  expectSamePose("two steps into the attack");

  // Calling bones() brings the pose up to date first, so no pending pose is left to overwrite the
  // value written next when the draw looks at the bones.
  Bone* bone = figure->skeleton().bones().back().get();
  bone->x = 123;  // as the archer aims: set by hand after the step
  DrawList list;
  figure->AppendDrawItems(list);
  EXPECT_EQ(bone->x, 123);
}

TEST_F(SkeletonAnimationTest, HitFlashBlendsEveryShapeTowardsTheFillColour) {
  SkeletonAnimation* figure = Figure();
  figure->SetFill(Color::White(), 1);
  DrawList flash;
  figure->AppendDrawItems(flash);
  for (const DrawItem& item : flash.items()) EXPECT_EQ(item.color, Color::White());
  figure->material()->SetFloat("_FillPhase", 0);
  figure->skeleton().SetColor(0.5f, 0.5f, 0.5f, 1);  // the grey tint of a unit
  DrawList plain;
  figure->AppendDrawItems(plain);
  const Color torso = soldier->data->bones()[soldier->data->FindBoneIndex("torso")].shape.color;
  // The tint multiplies the shape's colour, so the torso's green must turn up halved. One match is
  // enough, as other shapes may have other colours.
  EXPECT_TRUE(std::any_of(plain.items().begin(), plain.items().end(),
                          [&](const DrawItem& i) { return Mathf::Approximately(i.color.g, torso.g * 0.5f); }));
}

TEST_F(SkeletonAnimationTest, RunsOnScaledTimeOrUnscaledTimeWhenAsked) {
  SkeletonAnimation* frozen = Figure();
  SkeletonAnimation* scripted = Figure();
  scripted->unscaledTime = true;
  auto a = frozen->SetAnimation(0, "walk", true);
  auto b = scripted->SetAnimation(0, "walk", true);
  // The component's own scale still counts on unscaled time: 4 frames x 0.125 x 2 = 1.0 second.
  // The other figure stays at 0 because the global scale is 0.
  scripted->timeScale = 2;
  Time::setTimeScale(0);
  Frames(4);
  EXPECT_EQ(a->trackTime(), 0);
  EXPECT_FLOAT_EQ(b->trackTime(), 1.0f);
}

TEST_F(SkeletonAnimationTest, TemplateFieldsStartTheAnimationAndCopiesBuildTheirOwnFigure) {
  auto source = GameObject::CreateTemplate("Soldier");
  auto* t = source->AddComponent<SkeletonAnimation>();
  // Only fields are set on the template. Each copy has its skeleton and state ready after
  // Instantiate, so the checks below need no frame.
  t->skeletonDataAsset = soldier;
  t->animationName = "idle";
  t->loop = true;
  t->initialSkinName = "evil";
  t->initialScaleX = -1;
  GameObject* a = Instantiate(*source);
  GameObject* b = Instantiate(*source);
  auto* fa = a->GetComponent<SkeletonAnimation>();
  auto* fb = b->GetComponent<SkeletonAnimation>();
  ASSERT_TRUE(fa->valid());
  EXPECT_EQ(fa->state().GetCurrent(0)->animationName(), "idle");
  EXPECT_EQ(fa->skeleton().skinName(), "evil");
  EXPECT_EQ(fa->skeleton().ScaleX, -1);
  fa->SetAnimation(0, "attack", false);
  EXPECT_EQ(fb->state().GetCurrent(0)->animationName(), "idle");
  EXPECT_NE(&fa->skeleton(), &fb->skeleton());
}

TEST_F(SkeletonAnimationTest, AttackHitEventReachesTheGameOncePerSwing) {
  SkeletonAnimation* figure = Figure();
  const EventData* hit = figure->FindEvent("hit");
  int hits = 0;
  figure->state().AddEventListener([&](TrackEntry&, const AnimationEvent& e) { hits += e.data == hit; });
  figure->state().AddCompleteListener([&](TrackEntry& e) {
    // Changes the animation from inside the state's own callback, which the state has to allow.
    if (e.animationName() == "attack") figure->SetAnimation(0, "idle", true);
  });
  Frames(1);
  figure->SetAnimation(0, "attack", false);
  // Ten frames are 1.25 seconds, long enough for the attack to complete; idle as the current
  // animation shows that the complete listener ran.
  Frames(10);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(figure->state().GetCurrent(0)->animationName(), "idle");
}

TEST_F(SkeletonAnimationTest, InterfaceFigureDrawsUnderACanvasFadedByItsGroup) {
  Screen::SetSize(1920, 1080);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* holder = CreateUIObject("Figure", canvas, {200, 300});
  auto* figure = holder->AddComponent<SkeletonGraphic>();
  figure->SetSkeletonData(soldier);
  figure->SetAnimation(0, "idle", true);
  holder->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Frames(1);
  EXPECT_EQ(figure->space(), RenderSpace::Screen);
  DrawList list;
  figure->AppendDrawItems(list);
  ASSERT_EQ(list.size(), 8u);
  // Ten canvas units per skeleton unit: the soldier, 16.5 units tall, stands 165 pixels, from the centre up.
  float top = 0;
  for (const DrawItem& item : list.items()) {
    EXPECT_FLOAT_EQ(item.color.a, 0.5f);
    top = std::max(top, item.xf.Bounds(item.rect).yMax());
  }
  // 540 is the middle of the 1080 pixel high screen, so the top is due near 540 + 165 = 705. The
  // window from 690 to 760 leaves room for the pose, yet a figure drawn without the scale of ten,
  // at about 556, fails.
  EXPECT_GT(top, 540 + 150);
  EXPECT_LT(top, 540 + 220);
}

TEST_F(SkeletonAnimationTest, BadSkeletonFilesAreLoggedAndGiveSafeResults) {
  Log::Capture capture;
  Log::SetEchoToStderr(false);
  // Only root and leg survive: arm has an unknown parent and the third bone has no name. The leg
  // stays despite its bad shape type and colour, the draw order still gets both bones, the event
  // is dropped, and of the three rotate keys only [1, 30] has both a time and a value.
  auto data = SkeletonData::FromJson(Json::parse(R"({
    "bones": [ { "name": "root" }, { "name": "arm", "parent": "nobody" }, { "x": 1 },
               { "name": "leg", "parent": "root", "shape": { "type": "star", "color": "#zz0000" } } ],
    "drawOrder": ["ghost"],
    "skins": { "red": { "wing": { "color": "#ff0000" } } },
    "animations": { "run": { "duration": 1, "events": [ { "name": "undeclared", "time": 0.5 } ],
                             "bones": { "leg": { "rotate": [[0], "x", [1, 30]] } } } } })"),
                                     "broken");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->bones().size(), 2u);  // root and leg
  EXPECT_EQ(data->drawOrder().size(), 2u);
  ASSERT_NE(data->FindAnimation("run"), nullptr);
  EXPECT_TRUE(data->FindAnimation("run")->events.empty());
  EXPECT_EQ(data->FindAnimation("run")->timelines[0].rotate.size(), 1u);
  EXPECT_EQ(SkeletonData::FromJson(Json::parse(R"({"bones": []})"), "empty"), nullptr);
  EXPECT_EQ(SkeletonData::LoadFile("/nonexistent/figure.skeleton.json"), nullptr);
  EXPECT_FALSE(Resources::Load<SkeletonDataAsset>("Demo/NoSuchFigure"));
  // A figure without data is inert: no shapes, no bones, animations refused.
  GameObject* go = GameObject::Create("empty");
  auto* empty = go->AddComponent<SkeletonAnimation>();
  EXPECT_FALSE(empty->valid());
  EXPECT_EQ(empty->SetAnimation(0, "idle", true), nullptr);
  EXPECT_EQ(empty->FindBone("root"), nullptr);
  Frames(1);
  DrawList list;
  empty->AppendDrawItems(list);
  EXPECT_EQ(list.size(), 0u);
  Log::SetEchoToStderr(true);
  // Nine entries above are faulty, but only seven lines are demanded, so the exact number of
  // messages may change.
  EXPECT_GE(capture.Count("Skeleton broken"), 7u);
}

}  // namespace
