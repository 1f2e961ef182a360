/*
 * Feeds the static Input state by hand and checks what it reports from one frame to the next. A
 * test calls BeginFrame to age the state, then sets keys, buttons, scroll or touches, and reads
 * the result before the next BeginFrame. Key edges, scroll and touch phases change at that call,
 * so the order of the steps decides each expected value.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/screen.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    // SeveralFingersAndSingleTouchMode leaves this off, so it is set here instead of counting on
    // Reset to bring it back.
    Input::setMultiTouchEnabled(true);
  }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, KeyEdgesLastOneFrame) {
  Input::BeginFrame();
  Input::SetKey(KeyCode::D, true);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
  EXPECT_TRUE(Input::GetKey(KeyCode::D));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_TRUE(Input::anyKeyDown());

  Input::BeginFrame();
  Input::SetKey(KeyCode::D, true);  // a repeat while held is no new press
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::D));
  EXPECT_TRUE(Input::GetKey(KeyCode::D));
  EXPECT_TRUE(Input::anyKey());

  Input::BeginFrame();
  Input::SetKey(KeyCode::D, false);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
  EXPECT_FALSE(Input::GetKey(KeyCode::D));

  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::D));
  // A press and release within one frame shows both edges.
  Input::SetKey(KeyCode::Space, true);
  Input::SetKey(KeyCode::Space, false);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  // None and Count may be passed in and read as not held.
  EXPECT_FALSE(Input::GetKey(KeyCode::None));
  EXPECT_FALSE(Input::GetKey(KeyCode::Count));
}

TEST_F(InputTest, MouseButtonsAndPosition) {
  Input::BeginFrame();
  Input::SetMousePosition({100, 50});
  Input::SetMouseButton(MouseButton::Left, true);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 50, 0));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // Index 0 and MouseButton::Left address the same button, for setting as well as for reading.
  Input::SetMouseButton(0, false);
  EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Left));
  EXPECT_FALSE(Input::GetMouseButton(-1));
  EXPECT_FALSE(Input::GetMouseButton(99));
  Input::AddScroll({0, 1});
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1));
  // Scroll is an amount per frame, so a new frame starts again at zero.
  Input::BeginFrame();
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputTest, TouchPhasesThroughFrames) {
  Input::BeginFrame();
  Input::AddTouch(3, {10, 20});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::MoveTouch(3, {15, 22});
  Input::MoveTouch(3, {18, 25});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(18, 25));
  // The delta runs from where the finger stood at the start of the frame, (10, 20), not from the
  // last move: (18 - 10, 25 - 20) = (8, 5).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(8, 5));

  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
  Input::EndTouch(3);
  // An ended touch stays listed for the rest of its frame so that it can be read; the next
  // BeginFrame drops it.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);  // out of range: a default touch
}

TEST_F(InputTest, AQuickTapIsNotLost) {
  Input::BeginFrame();
  Input::AddTouch(1, {5, 5});
  // The end arrives in the frame the touch began, so it is held back: Began now, Ended in the next
  // frame, gone in the one after.
  Input::EndTouch(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);

  Input::AddTouch(2, {1, 1});
  // Puts the cancel in a later frame than the start; in the same frame Began would still be
  // showing.
  Input::BeginFrame();
  Input::EndTouch(2, /*canceled=*/true);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, SeveralFingersAndSingleTouchMode) {
  Input::BeginFrame();
  Input::AddTouch(0, {1, 1});
  Input::AddTouch(1, {2, 2});
  EXPECT_EQ(Input::touchCount(), 2);
  Input::BeginFrame();
  // The ended finger keeps slot 0 during this frame, so finger 1 stays at index 1 and moves to
  // index 0 only after BeginFrame.
  Input::EndTouch(0);
  Input::MoveTouch(1, {3, 3});
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Moved);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

  Input::setMultiTouchEnabled(false);
  Input::AddTouch(5, {9, 9});  // a second finger is not reported
  EXPECT_EQ(Input::touchCount(), 1);
  // Finger 5 is accepted only once finger 1 has ended and BeginFrame has removed it.
  Input::EndTouch(1);
  Input::BeginFrame();
  Input::AddTouch(5, {9, 9});
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
}

TEST_F(InputTest, ScreenSizeAndWindowCoordinates) {
  Screen::SetSize(1280, 720);
  EXPECT_EQ(Screen::width(), 1280);
  // Window y runs down and the result's y runs up: 720 - 0 = 720, and below 720 - 720 = 0.
  EXPECT_EQ(Input::FromTopLeft(10, 0), Vector2(10, 720));
  EXPECT_EQ(Input::FromTopLeft(10, 720), Vector2(10, 0));
  // Sizes under 1 are raised to 1, zero and negative alike.
  Screen::SetSize(0, -5);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
  // The fixture resets Input but not Screen, so the test leaves an ordinary size behind.
  Screen::SetSize(1920, 1080);
}

}  // namespace
