/*
 * Turns a stream of input events into per-frame state that game code can query. One shared
 * InputState holds it all: keys and mouse buttons go through Edge, which records the held state
 * and its changes, while touches live as TouchState records that Publish copies into the list
 * readers see. BeginFrame must run before the frame's events are fed in, because it clears the
 * edges, scroll and movement gathered for the last frame. The state has no lock, so feeding and
 * reading belong on one thread.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>

#include "engine/input/screen.h"

namespace engine {
namespace {

// A press and release within one frame leaves held false with both down and up set, so a quick tap
// still shows in GetKeyDown and GetKeyUp.
struct Edge {
  bool held = false, down = false, up = false;

  void Set(bool on) {
    // A repeated report of the same state, such as keyboard auto-repeat, raises no new edge.
    if (on == held) return;
    held = on;
    (on ? down : up) = true;
  }
  void ClearEdges() { down = up = false; }
};

struct TouchState {
  Touch touch;
  bool beganThisFrame = false;
  bool endPending = false;  // lifted in the frame it began: Ended next frame
  bool cancelPending = false;
};

struct InputState {
  std::array<Edge, static_cast<size_t>(KeyCode::Count)> keys{};
  std::array<Edge, Input::kMouseButtons> mouse{};
  Vector2 mousePosition;
  Vector2 scroll;
  std::vector<TouchState> touches;
  std::vector<Touch> visible;  // what touches() hands out, rebuilt after every change
  bool multiTouch = true;

  TouchState* Find(int fingerId) {
    for (TouchState& t : touches)
      if (t.touch.fingerId == fingerId) return &t;
    return nullptr;
  }
  void Publish() {
    visible.clear();
    for (const TouchState& t : touches) visible.push_back(t.touch);
  }
};

InputState& St() {
  static InputState state;
  return state;
}

Edge* KeyEdge(KeyCode key) {
  auto i = static_cast<size_t>(key);
  // None, Count and a negative value, which turns into a huge size_t, all give null: queries then
  // answer false and SetKey does nothing.
  return key == KeyCode::None || i >= St().keys.size() ? nullptr : &St().keys[i];
}

Edge* MouseEdge(int button) {
  return button < 0 || button >= Input::kMouseButtons ? nullptr : &St().mouse[static_cast<size_t>(button)];
}

bool Ended(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

}  // namespace

bool Input::GetKey(KeyCode key) { Edge* e = KeyEdge(key); return e && e->held; }
bool Input::GetKeyDown(KeyCode key) { Edge* e = KeyEdge(key); return e && e->down; }
bool Input::GetKeyUp(KeyCode key) { Edge* e = KeyEdge(key); return e && e->up; }
bool Input::anyKey() {
  auto held = [](const Edge& e) { return e.held; };
  return std::any_of(St().keys.begin(), St().keys.end(), held) ||
         std::any_of(St().mouse.begin(), St().mouse.end(), held);
}
bool Input::anyKeyDown() {
  auto down = [](const Edge& e) { return e.down; };
  return std::any_of(St().keys.begin(), St().keys.end(), down) ||
         std::any_of(St().mouse.begin(), St().mouse.end(), down);
}

bool Input::GetMouseButton(int button) { Edge* e = MouseEdge(button); return e && e->held; }
bool Input::GetMouseButtonDown(int button) { Edge* e = MouseEdge(button); return e && e->down; }
bool Input::GetMouseButtonUp(int button) { Edge* e = MouseEdge(button); return e && e->up; }
Vector3 Input::mousePosition() { return St().mousePosition; }
Vector2 Input::mouseScrollDelta() { return St().scroll; }

int Input::touchCount() { return static_cast<int>(St().visible.size()); }
Touch Input::GetTouch(int index) {
  const auto& v = St().visible;
  return index >= 0 && index < static_cast<int>(v.size()) ? v[static_cast<size_t>(index)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return St().visible; }
bool Input::multiTouchEnabled() { return St().multiTouch; }
void Input::setMultiTouchEnabled(bool on) { St().multiTouch = on; }

void Input::BeginFrame() {
  InputState& s = St();
  for (Edge& e : s.keys) e.ClearEdges();
  for (Edge& e : s.mouse) e.ClearEdges();
  s.scroll = {};
  // Touches already Ended go before the pending ones are turned into Ended below; the other way
  // round, a quick tap's end would be erased unseen.
  std::erase_if(s.touches, [](const TouchState& t) { return Ended(t.touch.phase); });
  for (TouchState& t : s.touches) {
    t.touch.deltaPosition = {};
    if (t.endPending) {
      t.touch.phase = t.cancelPending ? TouchPhase::Canceled : TouchPhase::Ended;
      t.endPending = t.cancelPending = false;
    } else {
      t.touch.phase = TouchPhase::Stationary;
    }
    t.beganThisFrame = false;
  }
  s.Publish();
}

void Input::SetKey(KeyCode key, bool down) {
  if (Edge* e = KeyEdge(key)) e->Set(down);
}

void Input::SetMouseButton(int button, bool down) {
  if (Edge* e = MouseEdge(button)) e->Set(down);
}

void Input::SetMousePosition(Vector2 position) { St().mousePosition = position; }
void Input::AddScroll(Vector2 delta) { St().scroll += delta; }

void Input::AddTouch(int fingerId, Vector2 position) {
  InputState& s = St();
  if (TouchState* t = s.Find(fingerId)) {
    // The same finger down again (its lift was missed): it starts over.
    *t = TouchState{Touch{fingerId, position, {}, TouchPhase::Began}, true};
  } else {
    // A finger that shows as lifted no longer counts, so another may begin in the same frame; one
    // whose end is pending still shows Began and does count.
    const bool othersDown = std::any_of(s.touches.begin(), s.touches.end(),
                                        [](const TouchState& o) { return !Ended(o.touch.phase); });
    // A refused finger gets no record, so its later moves and lift find nothing and are ignored.
    if (!s.multiTouch && othersDown) return;
    s.touches.push_back(TouchState{Touch{fingerId, position, {}, TouchPhase::Began}, true});
  }
  s.Publish();
}

void Input::MoveTouch(int fingerId, Vector2 position) {
  InputState& s = St();
  TouchState* t = s.Find(fingerId);
  if (!t || Ended(t->touch.phase) || t->endPending) return;
  // Several moves in a frame add up: from x 10 to 13 and then to 18 gives a delta of 3 + 5 = 8.
  t->touch.deltaPosition += position - t->touch.position;
  t->touch.position = position;
  // A touch keeps Began for its whole first frame even if it moves, so readers still see the
  // start.
  if (!t->beganThisFrame) t->touch.phase = TouchPhase::Moved;
  s.Publish();
}

void Input::EndTouch(int fingerId, bool canceled) {
  InputState& s = St();
  TouchState* t = s.Find(fingerId);
  if (!t || Ended(t->touch.phase) || t->endPending) return;
  if (t->beganThisFrame) {
    t->endPending = true;
    t->cancelPending = canceled;
  } else {
    t->touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  }
  s.Publish();
}

void Input::Reset() {
  InputState& s = St();
  // Multi-touch is a setting rather than input, so it outlives the reset.
  const bool multiTouch = s.multiTouch;
  s = InputState{};
  s.multiTouch = multiTouch;
}

// At a screen height of 1080, y = 100 from the top becomes 980 from the bottom.
Vector2 Input::FromTopLeft(float x, float y) { return {x, static_cast<float>(Screen::height()) - y}; }

}  // namespace engine
