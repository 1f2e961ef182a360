/*
 * Gives pointer-driven UI tests a fresh scene with one canvas, an event system and a log of
 * received events. Panels placed under the canvas carry a Recorder that appends to that log unless
 * the test turns it off, so one list holds the order of events across objects. A test lays out
 * panels, moves the pointer through Frame or Click, and compares what Take returns with the
 * sequence it expects.
 */
#pragma once
// A scene with a canvas on the reference screen and an event system fed by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/screen.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine::testing {

// Records the pointer events an object receives, as "<name>:<event>".
class Recorder final : public ComponentOf<Recorder, Behaviour>,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler,
                       public IDropHandler {
 public:
  static constexpr const char* kTypeName = "Recorder";
  // The log is borrowed and must outlive the recorder; with none, events go unlogged but lastDrag
  // is still kept.
  explicit Recorder(std::vector<std::string>* log = nullptr) : log_(log) {}
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin-drag"); }
  void OnDrag(PointerEventData& e) override { Note("drag"); lastDrag = e.position; }
  void OnEndDrag(PointerEventData&) override { Note("end-drag"); }
  void OnDrop(PointerEventData&) override { Note("drop"); }
  Vector2 lastDrag;

 private:
  void Note(const char* what) {
    if (log_) log_->push_back(gameObject()->name + ":" + what);
  }
  std::vector<std::string>* log_;
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Screen::SetSize(1920, 1080);
    // Made active before the objects below, since GameObject::Create is given no scene.
    Scene::SetActive(&scene);
    canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    events->readInput = false;
  }
  // The scene is a member of the fixture, so the static active pointer is cleared before the
  // fixture dies.
  void TearDown() override {
    scene.Unload();
    Scene::SetActive(nullptr);
  }
  // A panel with an Image at `center` (canvas units from the canvas centre).
  GameObject* Panel(const std::string& name, GameObject* parent, Vector2 size, Vector2 center, bool record = true) {
    GameObject* o = CreateUIObject(name, parent ? parent : canvasObject, size, center);
    o->AddComponent<Image>();
    if (record) o->AddComponent<Recorder>(&log);
    return o;
  }
  // One frame of the loop with the pointer at a screen point.
  void Frame(Vector2 at, bool down = false, bool up = false, int id = -1) {
    // Pointer handlers run between Update and LateUpdate, and destroyed objects are flushed after
    // both.
    Time::BeginFrame(1.0f / 60);
    scene.Update();
    events->ProcessPointer(id, at, down, up);
    scene.LateUpdate();
    scene.FlushDestroyed();
  }
  // Press and release fall in separate frames at one point, so a click moves time on by 2/60 s.
  void Click(Vector2 at) {
    Frame(at, true, false);
    Frame(at, false, true);
  }
  // Empties the log, so the next call returns just the events that came after this one.
  std::vector<std::string> Take() {
    auto out = log;
    log.clear();
    return out;
  }

  Scene scene{"UI"};
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace engine::testing
