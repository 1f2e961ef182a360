#pragma once
// The game's handle on the main-thread dispatcher: a hidden object kept across scene loads,
// made when the menus start. The frame loop itself runs the queued actions once a frame
// (engine::Dispatcher, drained before the scenes' steps), so the object only queues.
#include <functional>

#include "engine/scene/component.h"

class MainThreadDispatcher : public engine::ComponentOf<MainThreadDispatcher, engine::Component> {
 public:
  static constexpr const char* kTypeName = "MainThreadDispatcher";

  // Makes the carrier on first use; later calls find it. Safe to call at every menu start.
  static MainThreadDispatcher& Init();
  static bool HasInstance() { return instance != nullptr; }
  // Any thread: queues an action for the next frame's drain.
  static void Enqueue(std::function<void()> action);

  void OnDestroy() override;

 private:
  static inline MainThreadDispatcher* instance = nullptr;
};
