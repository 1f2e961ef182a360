#include "ui_fixture.h"
#include "engine/input/input.h"

namespace engine::testing {
namespace {

// Screen point of a canvas position (canvas centre is the screen centre on the reference screen).
Vector2 At(float x, float y) { return {960 + x, 540 + y}; }

TEST_F(UiTest, TopmostTargetTakesTheClick) {
  Panel("Back", nullptr, {400, 400}, {0, 0});
  Panel("Front", nullptr, {200, 200}, {0, 0});  // later sibling: drawn over Back
  Click(At(0, 0));
  EXPECT_EQ(Take(), (Log{"Front:enter", "Front:down", "Front:up", "Front:click"}));
  Click(At(150, 0));  // only Back is there
  EXPECT_EQ(Take(), (Log{"Front:exit", "Back:enter", "Back:down", "Back:up", "Back:click"}));
}

TEST_F(UiTest, EnterAndExitPairUpInnermostFirstAcrossNestedObjects) {
  GameObject* panel = Panel("P", nullptr, {400, 400}, {0, 0});
  Panel("C", panel, {100, 100}, {0, 0});
  Panel("D", panel, {100, 100}, {150, 0});
  Frame(At(0, 0));
  Frame(At(150, 0));   // C to its sibling D: P stays entered
  Frame(At(-150, 0));  // D to P itself
  Frame(At(0, 0));     // back onto C
  Frame(At(600, 0));   // off everything: the child leaves before its parent
  EXPECT_EQ(Take(), (Log{"C:enter", "P:enter", "C:exit", "D:enter", "D:exit", "C:enter", "C:exit", "P:exit"}));
}

TEST_F(UiTest, GroupThatBlocksNoRaycastsLetsPointersThroughItsWholeSubtree) {
  Panel("Under", nullptr, {400, 400}, {0, 0});
  GameObject* popup = Panel("Popup", nullptr, {300, 300}, {0, 0});
  Panel("PopupButton", popup, {100, 100}, {0, 0});
  auto* group = popup->AddComponent<CanvasGroup>();

  Click(At(0, 0));
  EXPECT_EQ(Take(), (Log{"PopupButton:enter", "Popup:enter", "PopupButton:down", "PopupButton:up", "PopupButton:click"}));

  group->blocksRaycasts = false;  // a fading panel: seen but not touched
  Click(At(0, 0));
  EXPECT_EQ(Take(), (Log{"PopupButton:exit", "Popup:exit", "Under:enter", "Under:down", "Under:up", "Under:click"}));

  // A group inside that ignores its parents takes pointers again.
  auto* inner = popup->transform().GetChild(0)->gameObject()->AddComponent<CanvasGroup>();
  inner->ignoreParentGroups = true;
  Click(At(0, 0));
  EXPECT_EQ(Take(), (Log{"Under:exit", "PopupButton:enter", "Popup:enter", "PopupButton:down", "PopupButton:up",
                         "PopupButton:click"}));
}

TEST_F(UiTest, HigherCanvasOrderIsOnTopWhateverTheSceneOrder) {
  GameObject* overlay = GameObject::Create("Overlay");
  overlay->AddComponent<Canvas>()->sortingOrder = 5;
  Panel("OnOverlay", overlay, {100, 100}, {0, 0});
  Panel("OnBase", nullptr, {100, 100}, {0, 0});
  canvas->sortingOrder = 0;
  Click(At(0, 0));
  EXPECT_EQ(Take(), (Log{"OnOverlay:enter", "OnOverlay:down", "OnOverlay:up", "OnOverlay:click"}));
}

TEST_F(UiTest, CanvasesOfEqualOrderTakeInputInTheOrderTheyDraw) {
  // Equal orders draw in scene order (a later root over an earlier one); switching the earlier
  // canvas off and on again does not lift it over the later one for input.
  GameObject* overlay = GameObject::Create("Overlay");
  overlay->AddComponent<Canvas>();
  Panel("OnOverlay", overlay, {100, 100}, {0, 0});
  Panel("OnBase", nullptr, {100, 100}, {0, 0});
  canvasObject->SetActive(false);
  canvasObject->SetActive(true);
  Click(At(0, 0));
  EXPECT_EQ(Take(), (Log{"OnOverlay:enter", "OnOverlay:down", "OnOverlay:up", "OnOverlay:click"}));
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOnTheSameObject) {
  GameObject* a = Panel("A", nullptr, {100, 100}, {-200, 0}, false);
  Panel("B", nullptr, {100, 100}, {200, 0});
  int clicks = 0;
  a->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  Frame(At(-200, 0), true);
  Frame(At(200, 0), false, true);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Take(), (Log{"B:enter"}));  // B was not pressed: no up, no click
  Click(At(-200, 0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DragBeginsPastTheThresholdAndEndsWithDrop) {
  GameObject* token = Panel("Token", nullptr, {100, 100}, {0, 0});
  Panel("Slot", nullptr, {100, 100}, {300, 0});
  (void)token;
  Frame(At(0, 0), true);
  Frame(At(5, 0));  // under 10 pixels: no drag yet
  EXPECT_EQ(Take(), (Log{"Token:enter", "Token:down"}));
  Frame(At(20, 0));
  EXPECT_EQ(Take(), (Log{"Token:begin-drag", "Token:drag"}));
  Frame(At(300, 0));
  Frame(At(300, 0), false, true);  // released over Slot: no click for Token
  EXPECT_EQ(Take(), (Log{"Token:exit", "Slot:enter", "Token:drag", "Token:up", "Slot:drop", "Token:end-drag"}));
}

TEST_F(UiTest, ButtonRunsListenersInOrderOnlyWhileInteractable) {
  GameObject* o = Panel("Play", nullptr, {200, 80}, {0, 0}, false);
  auto* button = o->AddComponent<Button>();
  std::vector<int> calls;
  button->onClick.AddListener([&] { calls.push_back(1); });
  button->onClick.AddListener([&] { calls.push_back(2); });
  Click(At(0, 0));
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));

  button->interactable = false;
  Click(At(0, 0));
  EXPECT_EQ(calls.size(), 2u);

  button->interactable = true;
  auto* group = canvasObject->AddComponent<CanvasGroup>();
  group->interactable = false;  // a busy overlay's group: buttons under it are inert
  Click(At(0, 0));
  EXPECT_EQ(calls.size(), 2u);
  group->interactable = true;
  Click(At(0, 0));
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(UiTest, ClickThatSwitchesTheEventSystemOffIsSafe) {
  GameObject* o = Panel("Start", nullptr, {200, 80}, {0, 0});
  auto* button = o->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] {
    ++clicks;
    events->setEnabled(false);  // input blocked while the next screen loads
  });
  Click(At(0, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Take(), (Log{"Start:enter", "Start:down", "Start:up", "Start:click", "Start:exit"}));
  EXPECT_EQ(events->pointer(-1), nullptr);
  events->setEnabled(true);
  Click(At(0, 0));
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, InactiveAndDestroyedObjectsTakeNoEvents) {
  GameObject* a = Panel("A", nullptr, {100, 100}, {0, 0});
  Panel("B", nullptr, {300, 300}, {0, 0});
  GameObject* c = Panel("C", nullptr, {100, 100}, {0, 0});
  c->SetActive(false);
  a->transform().SetAsLastSibling();
  Frame(At(0, 0), true);
  Destroy(a);  // destroyed while pressed: its release goes nowhere, and nothing crashes
  scene.FlushDestroyed();
  Frame(At(0, 0), false, true);
  EXPECT_EQ(Take(), (Log{"A:enter", "A:down", "B:enter"}));
}

// The raycast keeps its picture of the interface's trees between frames: every change that can
// put something else under a pointer that does not move must still reach it.
TEST_F(UiTest, StillPointerFollowsChangesToWhatIsUnderIt) {
  GameObject* a = Panel("A", nullptr, {100, 100}, {0, 0});
  Frame(At(0, 0));
  EXPECT_EQ(Take(), (Log{"A:enter"}));

  // A copy of a template placed over it.
  auto source = GameObject::CreateTemplate("Copy");
  source->AddComponent<RectTransform>();
  source->AddComponent<Image>();
  source->AddComponent<Recorder>(&log);
  Instantiate(*source, canvasObject);
  Frame(At(0, 0));
  EXPECT_EQ(Take(), (Log{"A:exit", "Copy:enter"}));

  a->transform().SetAsLastSibling();
  Frame(At(0, 0));
  EXPECT_EQ(Take(), (Log{"Copy:exit", "A:enter"}));

  // A panel made while switched off, opened later.
  GameObject* hidden = Panel("Hidden", nullptr, {100, 100}, {0, 0});
  hidden->SetActive(false);
  Frame(At(0, 0));
  hidden->SetActive(true);
  Frame(At(0, 0));
  EXPECT_EQ(Take(), (Log{"A:exit", "Hidden:enter"}));

  // Moved away; brought under it by its parent, by scaling, by growing its rectangle.
  hidden->GetComponent<RectTransform>()->setAnchoredPosition({400, 0});
  Frame(At(0, 0));
  GameObject* holder = CreateUIObject("Holder", canvasObject, {10, 10}, {0, 300});
  Panel("Carried", holder, {100, 100}, {0, 0});
  GameObject* scaled = Panel("Scaled", nullptr, {10, 10}, {0, 300});
  GameObject* grown = Panel("Grown", nullptr, {10, 10}, {0, 300});
  Frame(At(0, 0));
  holder->transform().setLocalPosition({0, 0, 0});
  Frame(At(0, 0));
  scaled->transform().setLocalScale({70, 70, 1});
  Frame(At(0, 0));
  grown->GetComponent<RectTransform>()->setSizeDelta({700, 700});
  Frame(At(0, 0));
  EXPECT_EQ(Take(), (Log{"Hidden:exit", "A:enter", "A:exit", "Carried:enter", "Carried:exit", "Scaled:enter",
                         "Scaled:exit", "Grown:enter"}));

  // A change in the interface among many in the world's trees.
  GameObject* world = GameObject::Create("World");
  Panel("C", nullptr, {100, 100}, {0, 0});
  for (int i = 0; i < 10; ++i) GameObject::Create("Bit", world)->AddComponent<Recorder>();
  Frame(At(0, 0));
  EXPECT_EQ(Take(), (Log{"Grown:exit", "C:enter"}));
}

TEST_F(UiTest, TouchesAndMouseFromInput) {
  events->readInput = true;
  Panel("Target", nullptr, {200, 200}, {0, 0});
  Input::Reset();
  auto step = [&] {
    Time::BeginFrame(1.0f / 60);
    scene.Update();
    scene.LateUpdate();
  };
  Input::BeginFrame();
  Input::AddTouch(3, At(0, 0));
  step();
  Input::BeginFrame();
  Input::EndTouch(3);
  step();
  EXPECT_EQ(Take(), (Log{"Target:enter", "Target:down", "Target:up", "Target:click", "Target:exit"}));

  Input::BeginFrame();
  Input::SetMousePosition(At(50, 50));
  Input::SetMouseButton(0, true);
  step();
  Input::BeginFrame();
  Input::SetMouseButton(0, false);
  step();
  EXPECT_EQ(Take(), (Log{"Target:enter", "Target:down", "Target:up", "Target:click"}));
  EXPECT_TRUE(events->IsPointerOverGameObject());
  Input::Reset();
}

}  // namespace
}  // namespace engine::testing
