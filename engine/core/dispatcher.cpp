/*
 * Hands work from any thread to the one that calls Drain, through a queue guarded by one mutex.
 */
#include "engine/core/dispatcher.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {

Dispatcher& Dispatcher::Main() {
  static Dispatcher dispatcher;
  return dispatcher;
}

void Dispatcher::Enqueue(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(action));
}

size_t Dispatcher::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole queue lets actions run with the mutex free, so they may call Enqueue or
    // Clear without deadlock; Clear does not cancel the batch already taken.
    batch.swap(queue_);
  }
  for (auto& action : batch) {
    try {
      action();
    } catch (const std::exception& e) {
      Log::Error(std::string("Dispatcher: a queued action failed: ") + e.what());
    } catch (...) {
      Log::Error("Dispatcher: a queued action failed");
    }
  }
  return batch.size();
}

size_t Dispatcher::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void Dispatcher::Clear() {
  std::lock_guard lock(mutex_);
  queue_.clear();
}

}  // namespace engine
