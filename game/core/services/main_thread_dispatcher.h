#pragma once
// The carrier of the main-thread dispatcher: a hidden object kept across scene loads whose
// per-frame step runs the actions other threads (and services) queued on engine::Dispatcher.
#include <functional>

#include "engine/scene/component.h"

class MainThreadDispatcher : public engine::ComponentOf<MainThreadDispatcher> {
 public:
  static constexpr const char* kTypeName = "MainThreadDispatcher";

  // Makes the carrier on first use; later calls find it. Safe to call at every menu start.
  static MainThreadDispatcher& Init();
  static bool HasInstance() { return instance != nullptr; }
  // Any thread: queues an action for the next frame's drain.
  static void Enqueue(std::function<void()> action);

  void Update() override;
  void OnDestroy() override;

 private:
  static inline MainThreadDispatcher* instance = nullptr;
};
