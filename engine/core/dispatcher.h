#pragma once
// The main-thread dispatcher: any thread may queue an action; the frame loop drains the queue
// once a frame on the main thread. Actions queued while a drain runs wait for the next frame.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Dispatcher {
 public:
  // The process-wide dispatcher that the frame loop drains.
  static Dispatcher& Main();

  void Enqueue(std::function<void()> action);
  // Runs, in queue order, the actions queued before this call; returns how many ran.
  // An action that throws is logged and the others still run.
  size_t Drain();
  size_t Pending() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
