/*
 * Runs coroutines on behalf of a Behaviour. A co_await inside a routine records in its promise
 * what it waits for, and TickRoutines resumes it in a later frame once WaitIsOver agrees. The
 * finished flag in the shared state links a routine to its handles and to routines awaiting it:
 * stopping only sets that flag. The coroutine itself is destroyed by ReleaseFinishedRoutines,
 * which waits until none of the behaviour's routines is being resumed.
 */
#include "engine/scene/routine.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

namespace engine {

namespace {
// Frame clocks are sums of float frame times: allow for their rounding.
constexpr double kTimeSlack = 1e-6;

bool WaitIsOver(const RoutineWait& w, int64_t frame) {
  if (frame <= w.frame) return false;  // never resumes in the frame it suspended in
  switch (w.kind) {
    case RoutineWait::Kind::Frame: return true;
    // The slack lets a clock at 1.9999995 satisfy a wait until 2.0 instead of costing one more
    // frame.
    case RoutineWait::Kind::ScaledTime: return Time::time() + kTimeSlack >= w.until;
    case RoutineWait::Kind::RealTime: return Time::realtimeSinceStartup() + kTimeSlack >= w.until;
    case RoutineWait::Kind::Until: return !w.condition || w.condition();
    // A stopped routine counts as finished too, so whoever awaits it goes on.
    case RoutineWait::Kind::Routine: return !w.awaited || w.awaited->finished;
  }
  return true;
}

// Starts from a fresh record, so no condition or awaited routine of an earlier wait is left
// behind.
RoutineWait MakeWait(RoutineWait::Kind kind) {
  RoutineWait w;
  w.kind = kind;
  w.frame = Time::frameCount();
  return w;
}
}  // namespace

// ---- awaiting ------------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
  // Rethrown only to learn its type. The exception ends here, so one failing routine does not
  // break the loop that resumes the others.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = MakeWait(RoutineWait::Kind::Frame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = MakeWait(RoutineWait::Kind::ScaledTime);
  // A zero or negative delay still waits one frame, because WaitIsOver checks the frame number
  // first.
  wait.until = Time::time() + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = MakeWait(RoutineWait::Kind::RealTime);
  wait.until = Time::realtimeSinceStartup() + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = MakeWait(RoutineWait::Kind::Until);
  wait.condition = std::move(w.condition);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
  wait = MakeWait(RoutineWait::Kind::Until);
  // Turned into an Until wait by negating the condition; an empty condition ends the wait at the
  // next check.
  wait.condition = [c = std::move(w.condition)] { return !c || !c(); };
  return {};
}

Routine::promise_type::AwaitRoutine Routine::promise_type::await_transform(Routine inner) {
  // The inner routine runs up to its first suspension right here. It becomes an entry of its own
  // in the owner's list, so stopping the outer routine does not stop it.
  RoutineHandle h = owner ? owner->StartRoutine(std::move(inner)) : RoutineHandle{};
  return await_transform(h);
}

Routine::promise_type::AwaitRoutine Routine::promise_type::await_transform(RoutineHandle running) {
  if (!running.IsRunning()) return {true};
  wait = MakeWait(RoutineWait::Kind::Routine);
  wait.awaited = running.State();
  return {false};
}

// ---- running -------------------------------------------------------------------------------

Behaviour::~Behaviour() {
  // Taken out first: a coroutine's locals may stop routines of ours as they are destroyed, and
  // must find nothing left to free twice.
  auto routines = std::move(routines_);
  routines_.clear();
  for (auto& r : routines) r.state->finished = true;
  for (auto& r : routines) r.handle.destroy();
}

// The first stretch runs before this returns, so the handle may already be finished.
RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!routine.valid()) return {};
  GameObject* go = gameObject();
  if (!go || go->isTemplate() || !IsAlive() || !go->activeInHierarchy()) {
    Log::Error(std::string("StartRoutine refused: ") + TypeName() + " on " + (go ? "'" + go->name + "'" : "no object") +
               " is not on an active scene object");
    return {};
  }
  Routine::Handle h = routine.Release();
  // Owner and list entry are set before the first resume: the routine may at once await an inner
  // routine, which needs the owner, or stop all routines, itself included.
  h.promise().owner = this;
  auto state = std::make_shared<RoutineState>();
  routines_.push_back({h, state});
  go->scene()->AddRoutineOwner(this);
  Resume(h, state);
  ReleaseFinishedRoutines();
  return RoutineHandle(state);
}

void Behaviour::Resume(Routine::Handle handle, const std::shared_ptr<RoutineState>& state) {
  // A count rather than a flag, because a routine may start another on the same behaviour, which
  // nests the resumes.
  ++resuming_;
  handle.resume();
  --resuming_;
  if (handle.done()) state->finished = true;
}

// Runs in list order. An inner routine started by an await sits after its outer one, so if it
// finishes in frame 20, the outer one goes on in frame 21.
void Behaviour::TickRoutines() {
  const int64_t frame = Time::frameCount();
  // Index loop: a resumed routine may start more (they ran already and wait for a later frame).
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i].state->finished) continue;
    Routine::Handle h = routines_[i].handle;
    if (!WaitIsOver(h.promise().wait, frame)) continue;
    // Copied, because the resumed routine may start others and make the vector move its entries.
    std::shared_ptr<RoutineState> state = routines_[i].state;
    Resume(h, state);
  }
  ReleaseFinishedRoutines();
}

void Behaviour::StopRoutine(const RoutineHandle& routine) {
  if (!routine.IsRunning()) return;
  for (auto& r : routines_)
    if (r.state == routine.State()) r.state->finished = true;
  ReleaseFinishedRoutines();
}

// A routine that calls this on its own behaviour still runs on to its next suspension and is freed
// after that.
void Behaviour::StopAllRoutines() {
  for (auto& r : routines_) r.state->finished = true;
  ReleaseFinishedRoutines();
}

size_t Behaviour::runningRoutineCount() const {
  size_t n = 0;
  for (auto& r : routines_) n += r.state->finished ? 0 : 1;
  return n;
}

void Behaviour::ReleaseFinishedRoutines() {
  // Destroying a coroutine that is not suspended is undefined behaviour. StartRoutine and
  // TickRoutines call this again after resuming, which catches what was put off.
  if (resuming_ > 0) return;  // a routine of ours is running: free them once it has suspended
  std::vector<Routine::Handle> finished;
  std::erase_if(routines_, [&](const RunningRoutine& r) {
    if (!r.state->finished) return false;
    finished.push_back(r.handle);
    return true;
  });
  // Destroyed after the list is settled: a coroutine's locals may stop other routines as they go.
  for (Routine::Handle h : finished) h.destroy();
}

}  // namespace engine
