/*
 * Drives the screen controller and its fading panels through a small menu scene, and checks what
 * is visible, what catches input and which hooks ran in what order. The fixture clears the shared
 * hook log and then loads the scene, whose builder creates the panels and hands them to the
 * controller in two lists, screens and pop-ups. A test then asks the controller for a change,
 * steps time by frames or seconds, and compares panel state and log. Time moves only through those
 * steps, so the durations and waits in each test belong together. The last tests reuse the same
 * scene for the figure pool and the character skeletons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/ui/graphic.h"
#include "frame_stepper.h"
#include "game/core/sound/audio_manager.h"
#include "game/ui/framework/chry_panel.h"
#include "game/ui/framework/panel_tip.h"
#include "game/ui/framework/ui_animate_unit.h"
#include "game/ui/framework/ui_controller.h"
#include "menu_test_base.h"

namespace {

using engine::GameObject;
using engine::Ref;
using test_ui::Frame;
using test_ui::Seconds;
using HideParentType = UIController::HideParentType;
using CameraPosition = UIController::CameraPosition;

// Every recording panel appends here, so the entries give one order across panels. Tests clear it
// after their preparation, and a comparison then covers just the calls made since.
std::vector<std::string> hooks;

// Self supplies the name through kTypeName, so one body yields several distinct panel types, which
// ShowPanel<T> and GetPanel<T> need to tell them apart. The overrides replace the FadeUI hooks
// without calling them.
template <class Self>
class Recording : public engine::ComponentOf<Self, FadeUI> {
 public:
  void OnShow() override { hooks.push_back(Name() + ".OnShow"); }
  void OnHide() override { hooks.push_back(Name() + ".OnHide"); }
  void BeforeShow() override { hooks.push_back(Name() + ".BeforeShow"); }
  void BeforeHide() override { hooks.push_back(Name() + ".BeforeHide"); }
  std::string Name() const { return Self::kTypeName; }
};
class Title : public Recording<Title> { public: static constexpr const char* kTypeName = "Title"; };
class Main : public Recording<Main> { public: static constexpr const char* kTypeName = "Main"; };
class Chapter : public Recording<Chapter> { public: static constexpr const char* kTypeName = "Chapter"; };
class Unlock : public Recording<Unlock> { public: static constexpr const char* kTypeName = "Unlock"; };
// Build adds no panel of this type, which is what lets a test ask the controller for a screen it
// does not have.
class Missing : public Recording<Missing> { public: static constexpr const char* kTypeName = "Missing"; };

class PanelFrameworkTest : public menu_test::MenuTestBase {
 protected:
  // The log is emptied before the scene is built, so hooks of an earlier test cannot leak in. The
  // builder writes to this fixture's pointers, so after another scene load they name the new
  // panels.
  void SetUp() override {
    MenuTestBase::SetUp();
    hooks.clear();
    LoadScene([this] { Build(); });
  }

  // The list receives the game object, while the caller gets the component on it. The controller
  // therefore has to find the panel type through the object.
  template <class T>
  T* Panel(const char* name, UIController::Objects& list) {
    GameObject* o = GameObject::Create(name);
    list.emplace_back(o);
    return o->AddComponent<T>();
  }

  // The menu scene: three screens, two pop-ups (the tip with its text two levels down), a camera.
  void Build() {
    // The list a panel is in decides how it behaves: showing one from l1 changes lastPanel,
    // showing one from l2 leaves it alone.
    UIController::Objects l1, l2;
    title = Panel<Title>("Title", l1);
    main = Panel<Main>("Main", l1);
    chapter = Panel<Chapter>("Chapter", l1);
    unlock = Panel<Unlock>("Unlock", l2);
    tip = Panel<Panel_Tip>("Tip", l2);
    // Nothing passes the text to the tip, so ShowTip can only work if the tip finds it below this
    // intermediate object.
    GameObject* frame = GameObject::Create("Frame", tip->gameObject());
    tipText = GameObject::Create("Text", frame)->AddComponent<engine::Text>();
    GameObject* cam = GameObject::Create("MenuCamera");
    // An x of -100 is none of the stops the camera test expects (0, -200, -328), so even the first
    // move is visible. The y of 5 shows whether a move leaves height alone.
    cam->transform().setPosition({-100, 5, -10});
    camera = cam->AddComponent<engine::Camera>();
    chry = GameObject::Create("Chry");
    std::vector<engine::ClipRef> sounds;
    // The names s0 to s4 match the indexes 0 to 4, so a test can tell from the clip which index
    // was played.
    for (int i = 0; i < 5; ++i) sounds.emplace_back(engine::AudioClip::Silent("s" + std::to_string(i), 1));
    UIController::Instance().Init(l1, l2, chry, camera, sounds);
  }

  float Alpha(FadeUI* f) { return f->GetCanvasGroup()->alpha; }
  // Kept apart from Alpha because a panel can be partly visible and not yet catch input, or be
  // fading out and still catch it.
  bool Blocks(FadeUI* f) { return f->GetCanvasGroup()->blocksRaycasts; }
  bool Active(FadeUI* f) { return f->gameObject()->activeSelf(); }

  Title* title = nullptr;
  Main* main = nullptr;
  Chapter* chapter = nullptr;
  Unlock* unlock = nullptr;
  Panel_Tip* tip = nullptr;
  engine::Text* tipText = nullptr;
  engine::Camera* camera = nullptr;
  GameObject* chry = nullptr;
};

TEST_F(PanelFrameworkTest, InitDeactivatesEveryScreenAndKeepsTheController) {
  for (FadeUI* f : std::vector<FadeUI*>{title, main, chapter, unlock, tip}) EXPECT_FALSE(Active(f));
  EXPECT_EQ(UIController::Instance().lastPanel(), nullptr);
  // The lookup must find panels that are switched off, since Init has just deactivated them all.
  EXPECT_EQ(UIController::Instance().GetPanel<Chapter>(), chapter);
  EXPECT_EQ(UIController::Instance().GetPanel<Panel_Tip>(), tip);
  // The persistent scene is not unloaded by a scene change, which is why the controller outlives
  // the menu whose panels it holds.
  EXPECT_EQ(UIController::Instance().gameObject()->scene(), &engine::SceneManager::PersistentScene());
}

TEST_F(PanelFrameworkTest, FadeInCatchesNoInputUntilItCompletesThenCallbackThenOnShow) {
  UIController::Instance().ShowPanel<Title>(1.5f, [] { hooks.push_back("callback"); }, HideParentType::FadeOut);
  EXPECT_TRUE(Active(title));
  EXPECT_EQ(hooks, std::vector<std::string>{"Title.BeforeShow"});
  // About half of the 1.5 second fade. The next step brings the total to 1.54 seconds, just past
  // its end.
  Seconds(0.74f);
  EXPECT_GT(Alpha(title), 0);
  EXPECT_LT(Alpha(title), 1);
  EXPECT_FALSE(Blocks(title));
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(Alpha(title), 1);
  EXPECT_TRUE(Blocks(title));
  EXPECT_EQ(hooks, (std::vector<std::string>{"Title.BeforeShow", "callback", "Title.OnShow"}));
}

// A caller can rely on the callback not running before Show returns, even with no duration, so it
// may finish its own set-up after the call.
TEST_F(PanelFrameworkTest, ZeroDurationCompletesOnTheNextStepNotInsideTheCall) {
  bool done = false;
  title->Show(0, [&] { done = true; });
  EXPECT_FALSE(done);
  Frame();
  EXPECT_TRUE(done);
  EXPECT_TRUE(Blocks(title));
}

TEST_F(PanelFrameworkTest, ImmediatelySwitchesTheCurrentScreenOffWithoutHooks) {
  UIController& ui = UIController::Instance();
  ui.ShowPanel<Title>(0.1f, {}, HideParentType::FadeOut);
  Seconds(0.2f);
  // Drops the entries from showing Title, so any hide hook from the switch would stand out in the
  // comparison below.
  hooks.clear();
  ui.ShowPanel<Main>(0.5f, {}, HideParentType::Immediately);
  EXPECT_FALSE(Active(title));
  EXPECT_EQ(ui.lastPanel(), main);
  EXPECT_EQ(hooks, std::vector<std::string>{"Main.BeforeShow"});
  // 0.3 of 0.5 seconds is still inside the fade, and the second 0.3 takes it to 0.6, past the end.
  Seconds(0.3f);
  EXPECT_FALSE(Blocks(main));
  Seconds(0.3f);
  EXPECT_TRUE(Blocks(main));
}

TEST_F(PanelFrameworkTest, FadeOutHidesTheCurrentScreenFirstWhileItStillCatchesInput) {
  UIController& ui = UIController::Instance();
  // A zero duration and one frame bring Main fully up, which gives the switch below a settled
  // screen to hide.
  ui.ShowPanel<Main>(0, {}, HideParentType::Immediately);
  Frame();
  hooks.clear();
  // The 0.2 seconds apply to each half in turn: Main fades out, then Chapter fades in. The steps
  // of 0.1 and 0.14 end the first half at 0.24, and another 0.24 ends the second.
  ui.ShowPanel<Chapter>(0.2f, {}, HideParentType::FadeOut);
  EXPECT_EQ(ui.lastPanel(), chapter);  // named at once, before the old screen has gone
  EXPECT_FALSE(Active(chapter));
  Seconds(0.1f);
  EXPECT_TRUE(Active(main));
  EXPECT_TRUE(Blocks(main));
  EXPECT_LT(Alpha(main), 1);
  Seconds(0.14f);
  EXPECT_FALSE(Active(main));
  EXPECT_TRUE(Active(chapter));
  Seconds(0.24f);
  EXPECT_TRUE(Blocks(chapter));
  // The fade-out's completion shows the next screen before the old one's OnHide.
  EXPECT_EQ(hooks, (std::vector<std::string>{"Main.BeforeHide", "Chapter.BeforeShow", "Main.OnHide", "Chapter.OnShow"}));
}

TEST_F(PanelFrameworkTest, ShowingTheCurrentScreenAgainHidesAndShowsIt) {
  UIController& ui = UIController::Instance();
  ui.ShowPanel<Main>(0, {}, HideParentType::Immediately);
  Frame();
  hooks.clear();
  ui.ShowPanel<Main>(0.2f, {}, HideParentType::FadeOut);
  // Long enough for both halves, 0.2 seconds out and 0.2 in. Main.OnHide arrives after
  // Main.BeforeShow, so the end of the hide must not switch off the panel that is already being
  // shown again.
  Seconds(0.5f);
  EXPECT_TRUE(Active(main));
  EXPECT_EQ(hooks, (std::vector<std::string>{"Main.BeforeHide", "Main.BeforeShow", "Main.OnHide", "Main.OnShow"}));
}

TEST_F(PanelFrameworkTest, OnlyTheLatestOfTwoQuickSwitchesShows) {
  UIController& ui = UIController::Instance();
  ui.ShowPanel<Main>(0, {}, HideParentType::Immediately);
  Frame();
  ui.ShowPanel<Chapter>(0.2f, {}, HideParentType::FadeOut);  // a double tap during the fade-out
  Frame();
  // By now lastPanel is already Chapter, though Chapter is still inactive and Main is the one
  // fading. The new request has to replace the waiting one, or both screens would come up when
  // Main is gone.
  ui.ShowPanel<Title>(0.2f, {}, HideParentType::FadeOut);
  Seconds(1);
  EXPECT_TRUE(Active(title));
  EXPECT_FALSE(Active(chapter));
  EXPECT_FALSE(Active(main));
  EXPECT_EQ(ui.lastPanel(), title);
}

TEST_F(PanelFrameworkTest, APopUpDuringAScreenSwitchLetsTheNewScreenShow) {
  UIController& ui = UIController::Instance();
  ui.ShowPanel<Main>(0, {}, HideParentType::Immediately);
  Frame();
  ui.ShowPanel<Chapter>(0.2f, {}, HideParentType::FadeOut);
  Frame();
  // The pop-up must not count as a newer screen request; otherwise it would cancel the waiting
  // Chapter and leave the player with no screen behind the tip.
  ui.ShowTip("Not enough gold.");  // while the main menu still fades out
  Seconds(1);
  EXPECT_TRUE(Active(chapter));
  EXPECT_TRUE(Blocks(chapter));
  EXPECT_FALSE(Active(main));
  EXPECT_TRUE(Active(tip));
  EXPECT_EQ(ui.lastPanel(), chapter);
}

TEST_F(PanelFrameworkTest, APopUpReplacesTheOpenOneAndLeavesTheScreenCurrent) {
  UIController& ui = UIController::Instance();
  ui.ShowPanel<Main>(0, {}, HideParentType::Immediately);
  // FadeOut is passed here too, yet Main stays active, because a pop-up does not hide the screen
  // beneath it.
  ui.ShowPanel<Unlock>(0.2f, {}, HideParentType::FadeOut);
  Seconds(0.3f);
  hooks.clear();
  ui.ShowTip("Not enough gold.");
  EXPECT_FALSE(Active(unlock));
  EXPECT_TRUE(Active(tip));
  EXPECT_EQ(tipText->text, "Not enough gold.");
  EXPECT_EQ(ui.lastPanel(), main);
  EXPECT_TRUE(Active(main));
  // The tip is no Recording panel and logs nothing itself. An empty log therefore means that
  // Unlock was switched off without its hide hooks and that Main was not touched.
  EXPECT_EQ(hooks, std::vector<std::string>{});  // neither the pop-up's nor the screen's hooks

  // A second tip replaces the text; one shown while the box fades out stays up.
  ui.ShowTip("Second");
  EXPECT_EQ(tipText->text, "Second");
  Seconds(0.3f);
  // The hide would end 0.2 seconds from here. Waiting 0.5 after the third tip proves that the
  // pending hide was dropped and does not switch the box off late.
  tip->Hide(0.2f);
  Frame();
  ui.ShowTip("Third");
  Seconds(0.5f);
  EXPECT_TRUE(Active(tip));
  EXPECT_EQ(tipText->text, "Third");
}

TEST_F(PanelFrameworkTest, AbsentScreenTypeDoesNothing) {
  // An unknown type yields null and leaves lastPanel as it was, so callers that use the result
  // must be ready for null.
  EXPECT_EQ(UIController::Instance().ShowPanel<Missing>(0.2f), nullptr);
  EXPECT_EQ(UIController::Instance().GetPanel<Missing>(), nullptr);
  EXPECT_EQ(UIController::Instance().lastPanel(), nullptr);
}

TEST_F(PanelFrameworkTest, CameraStops) {
  UIController& ui = UIController::Instance();
  // As with the fades, a zero duration takes effect on the next step and not inside the call.
  ui.MoveCamera(CameraPosition::Right, 0);
  EXPECT_FLOAT_EQ(camera->transform().position().x, -100);
  Frame();
  EXPECT_FLOAT_EQ(camera->transform().position().x, 0);
  EXPECT_FLOAT_EQ(camera->transform().position().y, 5);
  ui.MoveCamera(CameraPosition::Center, 1.5f);
  // 0.7 of 1.5 seconds puts the camera somewhere between 0 and -200. The later 0.9 brings the
  // total to 1.6, so it must have landed exactly on the stop.
  Seconds(0.7f);
  EXPECT_GT(camera->transform().position().x, -200);
  EXPECT_LT(camera->transform().position().x, 0);
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(camera->transform().position().x, -200);
  ui.MoveCamera(CameraPosition::Left, 0);
  Frame();
  EXPECT_FLOAT_EQ(camera->transform().position().x, -328);
  // A value that matches no stop gives 0, which is also the x of Right.
  EXPECT_FLOAT_EQ(UIController::CameraX(static_cast<CameraPosition>(7)), 0);
}

TEST_F(PanelFrameworkTest, InterfaceSoundsByIndex) {
  UIController& ui = UIController::Instance();
  AudioManager& am = AudioManager::Instance();
  // This is the id the next sound will get. If it has not moved, no sound was started, and once
  // one is, that sound is registered under this very number.
  const uint32_t before = AudioManager::NextSoundId();
  ui.PlaySoundEffect(7, 1, false);  // only five clips: silence
  ui.PlaySoundEffect(-1, 1, false);
  EXPECT_EQ(AudioManager::NextSoundId(), before);
  ui.PlaySoundEffect(4, 0.7f, false);
  EXPECT_EQ(AudioManager::NextSoundId(), before + 1);
  // Stops the test here on failure, since the lines below dereference the channel.
  ASSERT_TRUE(am.IsRegistered(before));
  EXPECT_EQ(am.ChannelOf(before)->clip->name(), "s4");
  EXPECT_FLOAT_EQ(am.ChannelOf(before)->volume(), 0.7f);
}

TEST_F(PanelFrameworkTest, BusyOverlay) {
  UIController& ui = UIController::Instance();
  ui.ShowChry();
  EXPECT_TRUE(chry->activeSelf());
  ui.HideChry();
  EXPECT_FALSE(chry->activeSelf());
}

TEST_F(PanelFrameworkTest, AfterAReturnTheOldScreensAreGoneAndTheFirstShowHidesNothing) {
  UIController& ui = UIController::Instance();
  ui.ShowPanel<Title>(0, {}, HideParentType::FadeOut);
  Frame();
  // The load takes Title away while the controller lives on, so its lastPanel must become null and
  // not keep pointing at a panel of the old scene.
  engine::SceneManager::LoadScene("Menu");  // a battle and back: a new menu scene
  Frame();
  EXPECT_EQ(&UIController::Instance(), &ui);
  EXPECT_EQ(ui.lastPanel(), nullptr);
  hooks.clear();
  ui.ShowPanel<Main>(0.5f, {}, HideParentType::Immediately);
  EXPECT_EQ(hooks, std::vector<std::string>{"Main.BeforeShow"});
  EXPECT_EQ(ui.GetPanel<Main>(), main);  // the new scene's screen
}

TEST_F(PanelFrameworkTest, BattleBusyOverlayHidesOffScreenUntilShown) {
  GameObject* o = engine::CreateUIObject("Chry", nullptr);
  auto* panel = o->AddComponent<ChryPanel>();
  // The component switches its own object off during its first frame, so Show is only meaningful
  // after this step.
  Frame();
  EXPECT_FALSE(o->activeSelf());
  panel->Show(0, 0);
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(o->GetComponent<engine::RectTransform>()->anchoredPosition(), engine::Vector2(0, 0));
  panel->Hide();
  EXPECT_FALSE(o->activeSelf());
  // Hide also moves the panel a full canvas width sideways, so Show must set the position again
  // and not just reactivate the object.
  EXPECT_FLOAT_EQ(o->GetComponent<engine::RectTransform>()->anchoredPosition().x, engine::Canvas::CanvasSize().x);
}

}  // namespace

namespace {

// Adds nothing to the fixture; it only gives the pool tests a suite name of their own.
class FigurePoolTest : public PanelFrameworkTest {};

TEST_F(FigurePoolTest, PoolHandsOutInactiveFiguresFirstAndMakesNewOnesOtherwise) {
  UIController& ui = UIController::Instance();
  EXPECT_EQ(ui.CreateUIAnimationUnit(), nullptr);  // no template yet
  GameObject* figure = GameObject::Create("FigureTemplate");
  figure->AddComponent<UIAnimateUnit>();
  ui.SetCharacterAnimations({}, figure);
  UIAnimateUnit* a = ui.CreateUIAnimationUnit();
  ASSERT_NE(a, nullptr);
  UIAnimateUnit* b = ui.CreateUIAnimationUnit();
  EXPECT_NE(a, b);  // both active: a second one is made
  a->gameObject()->SetActive(false);
  b->gameObject()->SetActive(false);
  // With a and b both free, the choice follows creation order. Reuse adds no entry, so the pool
  // still holds two below.
  EXPECT_EQ(ui.CreateUIAnimationUnit(), a);  // the first inactive one, in pool order
  EXPECT_EQ(ui.poolSize(), 2u);
}

TEST_F(FigurePoolTest, CharacterSkeletonsAreTakenOnceAndAShortListLeavesTheRestWithout) {
  UIController& ui = UIController::Instance();
  std::vector<std::unique_ptr<engine::SkeletonDataAsset>> assets;
  std::vector<Ref<engine::SkeletonDataAsset>> list;
  for (int i = 0; i < 6; ++i) {
    // A single root bone is the least these tests need. The name s0 to s5 records the list
    // position, so a lookup shows which entry an id was mapped to.
    auto data = engine::SkeletonData::FromJson(engine::Json::parse(R"({"bones":[{"name":"root"}]})"), "s" + std::to_string(i));
    assets.push_back(std::make_unique<engine::SkeletonDataAsset>(data));
    list.emplace_back(assets.back().get());
  }
  GameObject* figure = GameObject::Create("FigureTemplate");
  ui.SetCharacterAnimations(list, figure);
  // Puts one figure in the pool, so that the size of zero checked later shows a real emptying.
  ui.CreateUIAnimationUnit();
  EXPECT_EQ(ui.CharacterAnimation(10101)->name(), "s0");
  EXPECT_EQ(ui.CharacterAnimation(10103)->name(), "s2");
  EXPECT_EQ(ui.CharacterAnimation(10111)->name(), "s4");  // item 3 is skipped
  EXPECT_EQ(ui.CharacterAnimation(10112)->name(), "s5");
  EXPECT_EQ(ui.CharacterAnimation(10121), nullptr);  // past the end of the list
  EXPECT_EQ(ui.CharacterAnimation(10104), nullptr);
  EXPECT_TRUE(ui.HasCharacterAnimation(10202));
  EXPECT_FALSE(ui.HasCharacterAnimation(101));

  // A second main menu in the process: the pool empties, the map stays.
  ui.SetCharacterAnimations({list[5]}, figure);
  EXPECT_EQ(ui.poolSize(), 0u);
  // The second list held only s5 and would have put it under 10101 if the map had been filled
  // again.
  EXPECT_EQ(ui.CharacterAnimation(10101)->name(), "s0");
  // The skeletons outlive the assets they came from.
  assets.clear();
  // The assets are destroyed at this point, so the map has to hold the skeleton data itself and
  // not reach it through the asset.
  EXPECT_EQ(ui.CharacterAnimation(10102)->name(), "s1");
}

}  // namespace
