#pragma once
// What the player does with fingers, mouse and keyboard, read by game code once a frame.
// The window backend (or a test, or the autopilot) feeds it: BeginFrame at the start of each
// frame clears the per-frame edges and advances touch phases, then events are fed in.
// Positions are screen pixels from the bottom-left corner.
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Escape, Return, Backspace, Tab, Delete,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

class Input {
 public:
  static constexpr int kMouseButtons = 5;

  // ---- Reading ----
  static bool GetKey(KeyCode key);      // held
  static bool GetKeyDown(KeyCode key);  // pressed this frame
  static bool GetKeyUp(KeyCode key);    // released this frame
  static bool anyKey();
  static bool anyKeyDown();

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(MouseButton b) { return GetMouseButton(static_cast<int>(b)); }
  static bool GetMouseButtonDown(MouseButton b) { return GetMouseButtonDown(static_cast<int>(b)); }
  static bool GetMouseButtonUp(MouseButton b) { return GetMouseButtonUp(static_cast<int>(b)); }
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();

  static int touchCount();
  // The touch at `index` (0 .. touchCount()-1); a default touch for an index out of range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  // With multi-touch off only the first finger down is reported.
  static bool multiTouchEnabled();
  static void setMultiTouchEnabled(bool on);

  // ---- Feeding ----
  static void BeginFrame();
  static void SetKey(KeyCode key, bool down);
  static void SetMouseButton(int button, bool down);
  static void SetMouseButton(MouseButton b, bool down) { SetMouseButton(static_cast<int>(b), down); }
  static void SetMousePosition(Vector2 position);
  static void AddScroll(Vector2 delta);
  // A finger goes down (Began), moves (Moved) and lifts (Ended, or Canceled). A touch that
  // begins and ends within one frame still shows as Began, and as Ended in the next frame.
  static void AddTouch(int fingerId, Vector2 position);
  static void MoveTouch(int fingerId, Vector2 position);
  static void EndTouch(int fingerId, bool canceled = false);
  // Everything released, no touches (tests, and when the window loses focus).
  static void Reset();

  // A window point (from the top-left, y downwards) in input coordinates (from the bottom-left).
  static Vector2 FromTopLeft(float x, float y);
};

}  // namespace engine
