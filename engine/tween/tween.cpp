/*
 * Runs all tweens and sequences from one pool of records. A handle holds only a slot and a
 * generation, and each call looks the record up again, so a handle to a dead tween does nothing.
 * Step walks the active list, Advance turns frame time into a loop and a position, and GotoInLoop
 * either feeds the eased progress to the driver or moves a sequence's timeline, which places its
 * nested tweens through NestedGoto. Killing only marks a record; its slot is freed when the
 * outermost Step ends, so callbacks may kill tweens during the walk.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/tween/drivers.h"

namespace engine {
namespace {

using tween_detail::TransformChannel;
using tween_detail::TransformDriver;

struct Record;

// One entry of a sequence's timeline: a nested tween (child) or a callback.
struct SeqItem {
  // Seconds on the parent's timeline, kept at 0 or above by AddToSequence and AddCallback.
  float at = 0;
  // Not owned: the record lives in the service's slots and is freed together with its sequence.
  Record* child = nullptr;
  std::function<void()> callback;
  bool done = false;  // reached its end in the current pass over the timeline
};

// The state of one tween or sequence. A plain tween uses driver; a sequence uses items and the seq
// fields, and its duration grows as items are added.
struct Record {
  uint32_t slot = 0;
  uint32_t generation = 1;
  bool killed = false;
  bool freed = false;
  bool isSequence = false;
  bool nested = false;

  float duration = 0;  // one loop (for a sequence, the timeline's length)
  float delay = 0;
  float timeScale = 1;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool autoKill = true, unscaled = false, relative = false;
  // Shared, so the alive flag can still be read after the object itself is gone.
  std::shared_ptr<ObjectLife> target;
  std::function<void()> onUpdate, onComplete, onStepComplete;

  bool playing = true, started = false, complete = false;
  float delayElapsed = 0;
  float position = 0;  // within the current loop
  int64_t loop = 0;    // loops done

  std::unique_ptr<TweenDriver> driver;

  std::vector<SeqItem> items;  // sorted by `at`, insertion order kept for equal times
  float seqTime = 0;           // where the timeline stands
  bool seqForward = true;      // which way it moved last
  float lastInsert = 0;        // where Join puts its tween

  int DisplayLoops() const { return loops < 0 ? 1 : std::max(loops, 1); }
  // Length inside a parent sequence: the delay and every loop (an endless tween counts once).
  float FullDuration() const { return delay + duration * static_cast<float>(DisplayLoops()); }
  // A yoyo tween goes forth on loops 0, 2, 4 and back on loops 1, 3, 5.
  bool Backwards() const { return loopType == LoopType::Yoyo && (loop % 2) == 1; }
};

// Owns the records and does the stepping. User callbacks can run inside most of its methods, so
// the code checks killed or the generation after each call that may have run one.
class Service {
 public:
  // Null for a slot out of range, a killed tween or a slot since given to another tween, whose
  // generation has moved on.
  Record* Get(uint32_t slot, uint32_t generation) {
    if (slot >= slots_.size()) return nullptr;
    Record* r = slots_[slot].get();
    return r->generation == generation && !r->killed ? r : nullptr;
  }

  Record* Create(bool sequence) {
    uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
      // Resetting the record would put the generation back to 1 and let old handles match the new
      // tween, so it is carried over.
      uint32_t gen = slots_[slot]->generation;
      *slots_[slot] = Record{};
      slots_[slot]->generation = gen;
    } else {
      slot = static_cast<uint32_t>(slots_.size());
      slots_.push_back(std::make_unique<Record>());
    }
    Record* r = slots_[slot].get();
    r->slot = slot;
    r->isSequence = sequence;
    r->ease = sequence ? Ease::Linear : defaultEase_;
    active_.push_back(slot);
    return r;
  }

  void Step(float scaledDt, float unscaledDt) {
    ++stepping_;
    // Tweens made during this walk (in callbacks) wait for the next step.
    const size_t count = active_.size();
    // Walked by index, because a callback that creates a tween may reallocate active_.
    for (size_t i = 0; i < count; ++i) {
      Record& r = *slots_[active_[i]];
      // Nested tweens get their time from their sequence; stepping them here as well would move
      // them twice.
      if (r.killed || r.nested) continue;
      // Checked before Advance, so a driver does not write to an object that has been destroyed.
      if (TargetLost(r)) {
        MarkKilled(r);
        continue;
      }
      if (!r.playing || r.complete) continue;
      Advance(r, (r.unscaled ? unscaledDt : scaledDt) * r.timeScale);
    }
    --stepping_;
    if (stepping_ == 0) Compact();
  }

  void Kill(Record& r, bool complete) {
    if (r.killed) return;
    if (complete && !r.complete) CompleteNow(r);
    MarkKilled(r);
  }

  // Tweens created by completion callbacks during this walk lie beyond count and survive.
  void KillAll(bool complete) {
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
      Record& r = *slots_[active_[i]];
      if (!r.killed && !r.nested) Kill(r, complete);
    }
  }

  int KillTarget(const ObjectLife* life, bool complete) {
    int killed = 0;
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
      Record& r = *slots_[active_[i]];
      if (r.killed || r.nested || r.target.get() != life) continue;
      Kill(r, complete);
      ++killed;
    }
    return killed;
  }

  int ActiveCount() const {
    int n = 0;
    for (uint32_t s : active_)
      if (!slots_[s]->killed && !slots_[s]->nested) ++n;
    return n;
  }

  // Jumps to the end of the last loop and finishes there. A tween that has not begun captures its
  // start first. The loops jumped over do not call onStepComplete.
  void CompleteNow(Record& r) {
    if (r.complete || r.killed) return;
    if (!r.started) Startup(r);
    r.delayElapsed = r.delay;
    // The last loop's index decides the final value: with yoyo, three loops end on loop 2 at the
    // end value, and two loops end on loop 1 back at the start. An endless tween ends with its
    // current loop.
    if (r.loops >= 0) r.loop = std::max(0, r.loops - 1);
    r.position = r.duration;
    GotoInLoop(r, r.duration);
    if (r.killed) return;
    if (r.loops >= 0) r.loop = r.loops;
    Finish(r);
  }

  // The delay runs again, but started stays set, so the tween replays from the start values
  // captured the first time and not from where the object stands now.
  void Restart(Record& r) {
    Rewind(r);
    r.delayElapsed = 0;
    r.position = 0;
    r.playing = true;
  }

  // Contains refuses a sequence that already holds this one. Such a cycle would make TargetLost,
  // MarkKilled and the timeline walk recurse without end.
  bool AddToSequence(Record& seq, Record* child, float at, bool setsJoinPoint) {
    if (!child || child == &seq || child->nested || Contains(*child, seq)) {
      Log::Error("Sequence: a tween can be added to one sequence only, once, and not to itself");
      return false;
    }
    child->nested = true;
    SeqItem item;
    item.at = std::max(at, 0.0f);
    item.child = child;
    // The child's length is read here, so its delay, loops and duration should be settled before
    // it is added; later changes do not lengthen the sequence.
    const float end = item.at + child->FullDuration();
    Insert(seq, std::move(item), end);
    if (setsJoinPoint) seq.lastInsert = std::max(at, 0.0f);
    return true;
  }

  void AddCallback(Record& seq, float at, std::function<void()> cb) {
    SeqItem item;
    item.at = std::max(at, 0.0f);
    item.callback = std::move(cb);
    const float end = item.at;
    Insert(seq, std::move(item), end);
  }

  void AddInterval(Record& seq, float seconds) {
    // The join point is the start of the interval: on a 2 s timeline, a 1 s interval ends at 3,
    // and a following Join starts at 2.
    seq.lastInsert = seq.duration;
    Grow(seq, seq.duration + std::max(seconds, 0.0f));
  }

  Ease defaultEase_ = Ease::OutQuad;

 private:
  // One lost target anywhere inside a sequence counts for the whole sequence, which Step then
  // kills.
  static bool TargetLost(const Record& r) {
    if (r.target && !r.target->alive) return true;
    for (const SeqItem& item : r.items)
      if (item.child && TargetLost(*item.child)) return true;
    return false;
  }

  static bool Contains(const Record& outer, const Record& inner) {
    for (const SeqItem& item : outer.items)
      if (item.child && (item.child == &inner || Contains(*item.child, inner))) return true;
    return false;
  }

  void MarkKilled(Record& r) {
    r.killed = true;
    // Makes existing handles stop matching at once, even though the slot is freed later.
    ++r.generation;
    r.playing = false;
    for (SeqItem& item : r.items)
      if (item.child) MarkKilled(*item.child);
    dirty_ = true;
  }

  // Frees the slots of killed tweens; callbacks are never destroyed while one may be running.
  void Compact() {
    if (!dirty_) return;
    dirty_ = false;
    // Nested tweens leave the list when they join a sequence and are freed with it.
    std::erase_if(active_, [&](uint32_t s) {
      Record& r = *slots_[s];
      if (r.killed && !r.nested) Free(r);
      return r.killed || r.nested;
    });
  }

  void Free(Record& r) {
    // Freeing a sequence resets its children, including their nested flag, so Compact can meet the
    // same record again further along the list. Without this test its slot would enter free_ twice
    // and be handed to two tweens.
    if (r.freed) return;
    // Children go first, since resetting the record drops the items that lead to them.
    for (SeqItem& item : r.items)
      if (item.child) Free(*item.child);
    uint32_t gen = r.generation;
    uint32_t slot = r.slot;
    r = Record{};
    r.generation = gen;
    r.slot = slot;
    r.killed = true;
    r.freed = true;
    free_.push_back(slot);
  }

  static void Insert(Record& seq, SeqItem item, float end) {
    // upper_bound lands after items with the same time, which keeps their insertion order.
    auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), item.at,
                                [](float at, const SeqItem& i) { return at < i.at; });
    seq.items.insert(pos, std::move(item));
    if (end > seq.duration) Grow(seq, end);
  }

  // A longer timeline; a finished sequence that is kept alive plays on into the new part.
  static void Grow(Record& seq, float duration) {
    seq.duration = duration;
    if (seq.complete && !seq.nested) {
      seq.complete = false;
      seq.playing = true;
      // Finishing left loop equal to loops, 1 for a single pass. Stepping back by one makes the
      // added part belong to the last pass.
      seq.loop = std::max<int64_t>(0, seq.loop - 1);
      seq.position = seq.seqTime;
    }
  }

  // Runs when the delay is over, so the start value is the one found at that moment.
  void Startup(Record& r) {
    r.started = true;
    if (r.driver) r.driver->Capture(r.relative);
  }

  void Advance(Record& r, float dt) {
    if (r.delayElapsed < r.delay) {
      r.delayElapsed += dt;
      if (r.delayElapsed < r.delay) return;
      // Time beyond the delay goes to the tween: delay 0.5 with 0.4 already waited and a 0.2 s
      // frame leaves 0.1.
      dt = r.delayElapsed - r.delay;
      r.delayElapsed = r.delay;
    }
    if (!r.started) Startup(r);
    const float d = r.duration;
    // No length to divide by, so the end state is written at once. An endless tween stays here and
    // writes it again each step; others finish.
    if (d <= 1e-6f) {
      GotoInLoop(r, d);
      if (r.killed) return;
      if (r.loops < 0) {
        if (r.onUpdate) r.onUpdate();
        return;
      }
      r.loop = r.loops;
      Finish(r);
      return;
    }
    r.position += dt;
    // Very long frames against short endless loops: drop whole loops beyond a few.
    if (r.loops < 0 && r.position > d * 4 && r.loopType != LoopType::Incremental) {
      // A 1 s loop at position 10.3 drops 8 loops and goes on from 2.3. Incremental loops are left
      // out because their value depends on the exact loop count.
      const int64_t skip = static_cast<int64_t>(r.position / d) - 2;
      r.position -= static_cast<float>(skip) * d;
      r.loop += skip - skip % 2;  // keeps the yoyo direction
    }
    while (r.position >= d) {
      // The end of the loop is written before the count goes up, while Backwards still refers to
      // this loop, so onStepComplete sees the loop's final values. At position 2.3 with a 1 s
      // duration this runs twice and leaves 0.3.
      GotoInLoop(r, d);
      if (r.killed) return;
      ++r.loop;
      if (r.onStepComplete) r.onStepComplete();
      if (r.killed) return;
      if (r.loops >= 0 && r.loop >= r.loops) {
        r.position = d;
        Finish(r);
        return;
      }
      r.position -= d;
      BeginLoop(r);
    }
    GotoInLoop(r, r.position);
    if (!r.killed && r.onUpdate) r.onUpdate();
  }

  void Finish(Record& r) {
    r.complete = true;
    r.playing = false;
    if (r.onUpdate) r.onUpdate();
    if (r.killed) return;
    if (r.onComplete) r.onComplete();
    // Comes after onComplete, so a tween meant to be restarted once it has completed needs
    // SetAutoKill(false).
    if (!r.killed && r.autoKill && !r.nested) MarkKilled(r);
  }

  // Writes the state at `p` seconds into the current loop. A nested sequence runs backwards
  // when its parent does (a yoyo loop on the way back).
  void GotoInLoop(Record& r, float p, bool parentForward = true) {
    const float d = r.duration;
    if (r.isSequence) {
      // On the way back of a 2 s yoyo, 0.5 s into the loop is timeline position 1.5. Two reversals
      // cancel out: a sequence on its own way back inside a parent running backwards moves
      // forward.
      SeqMove(r, r.Backwards() ? d - p : p, parentForward != r.Backwards());
      return;
    }
    if (!r.driver) return;
    float t = d > 1e-6f ? std::clamp(p / d, 0.0f, 1.0f) : 1.0f;
    // Mirrored before easing, so the way back retraces the same curve.
    if (r.Backwards()) t = 1 - t;
    const int64_t loopOffset = r.loopType == LoopType::Incremental ? r.loop : 0;
    r.driver->Apply(EaseValue(r.ease, t), loopOffset);
  }

  // A yoyo sequence stays where it turned and only lets its items run again. Other loop types put
  // the children back to their start values first.
  void BeginLoop(Record& r) {
    if (!r.isSequence) return;
    if (r.loopType == LoopType::Yoyo) {
      for (SeqItem& item : r.items) item.done = false;
    } else {
      SeqRewind(r);
    }
  }

  // Moves a sequence's timeline to `target`, running what lies on the way in time order. The
  // direction is the loop's (a yoyo loop runs backwards), not a comparison of times: at a turn the
  // timeline stands at the same time in both directions.
  void SeqMove(Record& seq, float target, bool forward) {
    seq.seqTime = target;
    if (forward != seq.seqForward) {
      seq.seqForward = forward;
      for (SeqItem& item : seq.items) item.done = false;
    }
    // MarkKilled raises the generation, so a mismatch after a visit means a callback killed this
    // sequence and the walk must stop.
    const uint32_t gen = seq.generation;
    // Items are visited by index: callbacks may append to this very sequence.
    auto visit = [&](size_t i) {
      SeqItem& item = seq.items[i];
      if (item.done) return;
      if (item.callback) {
        if (forward ? target >= item.at : target <= item.at) {
          // Set before the call, because a callback that adds to this sequence may reallocate
          // items and leave the reference to this one invalid.
          item.done = true;
          auto cb = item.callback;  // the sequence may be killed (and later freed) inside it
          cb();
        }
        return;
      }
      Record& child = *item.child;
      const float full = child.FullDuration();
      const float local = target - item.at;
      if (forward && local >= 0) {
        if (local >= full) item.done = true;
        // Time past the child's end is capped so it lands exactly there: a 2 s child at 1 with the
        // timeline at 4 has local 3 and is placed at 2. It is then done and left alone for the
        // rest of the pass.
        NestedGoto(child, std::min(local, full), true);
      } else if (!forward && local < full && child.started) {
        if (local <= 0) item.done = true;
        NestedGoto(child, std::max(local, 0.0f), false);
      }
    };
    if (forward) {
      for (size_t i = 0; i < seq.items.size() && seq.items[i].at <= target; ++i) {
        visit(i);
        if (seq.generation != gen) return;
      }
    } else {
      // Running backwards visits the whole list, since items that start after the target still
      // have to be taken back to their start. Children that never started have nothing to undo and
      // are skipped.
      for (size_t i = seq.items.size(); i-- > 0;) {
        visit(i);
        if (seq.generation != gen) return;
      }
    }
  }

  // Puts a nested tween at `t` seconds of its own full length (delay and loops included).
  void NestedGoto(Record& r, float t, bool forward) {
    // With delay 0.5, duration 1 and three loops, t 2.75 gives inner 2.25: loop 2 at 0.25. At t
    // 3.5 the index is held at 2 and p becomes 1, the end of the last loop.
    const float inner = t - r.delay;
    if (inner < 0) return;
    if (!r.started) Startup(r);
    const float d = r.duration;
    const int64_t loops = r.DisplayLoops();
    int64_t index = loops - 1;
    float p = d;
    if (d > 1e-6f) {
      index = std::min<int64_t>(static_cast<int64_t>(inner / d), loops - 1);
      p = std::clamp(inner - static_cast<float>(index) * d, 0.0f, d);
    }
    if (r.isSequence) {
      // A nested sequence plays each loop it passes, so callbacks on its timeline are not lost in
      // a long frame. A plain tween's value follows from index and p alone.
      while (r.loop < index) {
        GotoInLoop(r, d);
        if (r.killed) return;
        ++r.loop;
        BeginLoop(r);
      }
    }
    r.loop = index;
    GotoInLoop(r, p, forward);
    if (r.killed) return;  // a callback inside killed the sequence it belongs to
    if (r.onUpdate) r.onUpdate();
    if (r.killed) return;
    const bool atEnd = t >= r.FullDuration();
    // onComplete runs on arrival at the end and not again while the tween stays there. Moving away
    // from the end clears the flag, so the next pass can report it again.
    if (atEnd && !r.complete) {
      r.complete = true;
      if (r.onComplete) r.onComplete();
    } else if (!atEnd) {
      r.complete = false;
    }
  }

  // Back to the start values, last item first so earlier items win where they overlap.
  void Rewind(Record& r) {
    r.complete = false;
    r.loop = 0;
    r.position = 0;
    // Nothing was captured yet, so there is no start value to write back.
    if (!r.started) return;
    if (r.isSequence) {
      SeqRewind(r);
    } else {
      GotoInLoop(r, 0);
    }
  }

  void SeqRewind(Record& seq) {
    for (size_t i = seq.items.size(); i-- > 0;) {
      SeqItem& item = seq.items[i];
      item.done = false;
      if (item.child) Rewind(*item.child);
    }
    seq.seqTime = 0;
    seq.seqForward = true;
  }

  // Held by pointer so that a Record& in use stays valid when a callback creates tweens and this
  // vector grows.
  std::vector<std::unique_ptr<Record>> slots_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;
  // Depth of nested Step calls. Only the outermost one compacts, because the outer walks still
  // index into active_.
  int stepping_ = 0;
  bool dirty_ = false;
};

Service& S() {
  static Service service;
  return service;
}

}  // namespace

// ---- Tween handle --------------------------------------------------------------------------

#define TWEEN_RECORD(r) Record* r = S().Get(slot_, generation_)

bool Tween::IsActive() const { return S().Get(slot_, generation_) != nullptr; }
bool Tween::IsPlaying() const {
  TWEEN_RECORD(r);
  return r && r->playing && !r->complete;
}
bool Tween::IsComplete() const {
  TWEEN_RECORD(r);
  return r && r->complete;
}

// The macro expands to a declaration, so the condition both declares r and tests it. On a dead
// handle the setters change nothing and still return the handle for chaining.
Tween& Tween::SetEase(Ease ease) {
  if (TWEEN_RECORD(r)) r->ease = ease;
  return *this;
}
// Zero is taken as one loop; a negative count runs without end.
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TWEEN_RECORD(r)) {
    r->loops = loops == 0 ? 1 : loops;
    r->loopType = type;
  }
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  if (TWEEN_RECORD(r)) r->autoKill = autoKill;
  return *this;
}
Tween& Tween::SetTarget(const Object* target) {
  if (TWEEN_RECORD(r)) r->target = target ? target->Life() : nullptr;
  return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
  if (TWEEN_RECORD(r)) r->unscaled = unscaled;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (TWEEN_RECORD(r)) r->delay = std::max(seconds, 0.0f);
  return *this;
}
// Read once, when the tween starts and its driver captures the end value, so it has to be set
// before then.
Tween& Tween::SetRelative(bool relative) {
  if (TWEEN_RECORD(r)) r->relative = relative;
  return *this;
}
// Zero holds the tween still. Only Step reads this, so a nested tween follows the scale of its
// outermost sequence.
Tween& Tween::SetTimeScale(float scale) {
  if (TWEEN_RECORD(r)) r->timeScale = std::max(scale, 0.0f);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TWEEN_RECORD(r)) r->onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TWEEN_RECORD(r)) r->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (TWEEN_RECORD(r)) r->onStepComplete = std::move(callback);
  return *this;
}

// Playback calls on a nested tween are ignored, since its sequence decides where it stands. A
// completed tween needs Restart rather than Play.
void Tween::Play() {
  TWEEN_RECORD(r);
  if (r && !r->nested && !r->complete) r->playing = true;
}
void Tween::Pause() {
  TWEEN_RECORD(r);
  if (r && !r->nested) r->playing = false;
}
void Tween::Restart() {
  TWEEN_RECORD(r);
  if (r && !r->nested) S().Restart(*r);
}
void Tween::Complete() {
  TWEEN_RECORD(r);
  if (r && !r->nested) S().CompleteNow(*r);
}
void Tween::Kill(bool complete) {
  TWEEN_RECORD(r);
  if (r && !r->nested) S().Kill(*r, complete);
}

// 2 s with three loops gives 6, and an endless tween gives -1. The delay is not counted.
float Tween::Duration(bool includeLoops) const {
  TWEEN_RECORD(r);
  if (!r) return 0;
  if (!includeLoops) return r->duration;
  return r->loops < 0 ? -1.0f : r->duration * static_cast<float>(r->loops);
}
float Tween::Elapsed() const {
  TWEEN_RECORD(r);
  return r ? r->position : 0;
}
int Tween::CompletedLoops() const {
  TWEEN_RECORD(r);
  return r ? static_cast<int>(r->loop) : 0;
}

// ---- Sequence ------------------------------------------------------------------------------

Sequence& Sequence::Append(Tween tween) {
  if (TWEEN_RECORD(r)) S().AddToSequence(*r, S().Get(tween.slot_, tween.generation_), r->duration, true);
  return *this;
}
// Starts together with the item added last: after appending 1 s and then 2 s tweens, the join
// point is 1 and the length 3.
Sequence& Sequence::Join(Tween tween) {
  if (TWEEN_RECORD(r)) S().AddToSequence(*r, S().Get(tween.slot_, tween.generation_), r->lastInsert, true);
  return *this;
}
Sequence& Sequence::Insert(float at, Tween tween) {
  if (TWEEN_RECORD(r)) S().AddToSequence(*r, S().Get(tween.slot_, tween.generation_), at, true);
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  if (TWEEN_RECORD(r)) S().AddInterval(*r, seconds);
  return *this;
}
// Placed at the current end without moving the join point, so a following Join still lines up with
// the last tween or interval.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (TWEEN_RECORD(r)) S().AddCallback(*r, r->duration, std::move(callback));
  return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (TWEEN_RECORD(r)) S().AddCallback(*r, at, std::move(callback));
  return *this;
}

#undef TWEEN_RECORD

// ---- Service and factories -----------------------------------------------------------------

void Tweens::Step(float scaledDt, float unscaledDt) { S().Step(std::max(scaledDt, 0.0f), std::max(unscaledDt, 0.0f)); }
void Tweens::Step() { Step(Time::deltaTime(), Time::unscaledDeltaTime()); }
void Tweens::KillAll(bool complete) { S().KillAll(complete); }

void Tweens::KillAllOnSceneUnload() {
  // Remembers the installed hook, so a repeated call replaces it and does not stack another.
  static int hook = 0;
  if (hook) SceneManager::RemoveSceneUnloadedHook(hook);
  // Only the active scene: a background load that is dropped leaves the running scene's tweens be.
  hook = SceneManager::AddSceneUnloadedHook([](Scene& scene) {
    if (&scene == Scene::Active()) KillAll();
  });
}
// Null must not reach KillTarget, where it would match the tweens that have no target.
int Tweens::Kill(const Object* target, bool complete) {
  return target ? S().KillTarget(target->Life().get(), complete) : 0;
}
int Tweens::ActiveCount() { return S().ActiveCount(); }
// Read when a tween is created; tweens that already exist keep their ease.
void Tweens::SetDefaultEase(Ease ease) { S().defaultEase_ = ease; }
Ease Tweens::DefaultEase() { return S().defaultEase_; }

// The other tween factories end here. The record is active at once but first moves in a later
// Step, which leaves time to chain the setters.
Tween Tweens::Custom(std::unique_ptr<TweenDriver> driver, float duration) {
  Record* r = S().Create(false);
  r->driver = std::move(driver);
  r->duration = std::max(duration, 0.0f);
  return Tween(r->slot, r->generation);
}

template <class T>
Tween Tweens::ToValue(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  return Custom(std::make_unique<tween_detail::ValueDriver<T>>(std::move(get), std::move(set), end), duration);
}
// The template's body is visible only in this file, so other files can link just the types
// instantiated here.
template Tween Tweens::ToValue<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::ToValue<double>(std::function<double()>, std::function<void(double)>, double, float);
template Tween Tweens::ToValue<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tweens::ToValue<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tweens::ToValue<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

Tween Tweens::Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float alpha,
                   float duration) {
  return ToValue<float>(std::move(getAlpha), std::move(setAlpha), alpha, duration);
}

Tween Tweens::FadeColor(std::function<Color()> getColor, std::function<void(Color)> setColor, float alpha,
                        float duration) {
  return Custom(std::make_unique<tween_detail::ColorAlphaDriver>(std::move(getColor), std::move(setColor), alpha),
                duration);
}

Tween Tweens::MaterialFloat(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return ToValue<float>(std::move(get), std::move(set), end, duration);
}

Tween Tweens::Number(double from, double to, float duration, std::function<void(double)> onValue) {
  return Custom(std::make_unique<tween_detail::NumberDriver>(from, to, std::move(onValue)), duration);
}

namespace {
// Setting the target ties the tween to the game object's life, which protects the raw Transform
// pointer in the driver and lets Tweens::Kill find it.
Tween TransformTween(Transform& t, TransformChannel channel, Vector3 end, std::array<bool, 3> axes, float d) {
  Tween tw = Tweens::Custom(std::make_unique<TransformDriver>(t, channel, end, axes), d);
  tw.SetTarget(t.gameObject());
  return tw;
}
constexpr std::array<bool, 3> kAll{true, true, true};
constexpr std::array<bool, 3> kX{true, false, false};
constexpr std::array<bool, 3> kY{false, true, false};
}  // namespace

Tween Tweens::Move(Transform& t, Vector3 to, float d) { return TransformTween(t, TransformChannel::Position, to, kAll, d); }
Tween Tweens::MoveX(Transform& t, float x, float d) {
  return TransformTween(t, TransformChannel::Position, {x, 0, 0}, kX, d);
}
Tween Tweens::MoveY(Transform& t, float y, float d) {
  return TransformTween(t, TransformChannel::Position, {0, y, 0}, kY, d);
}
Tween Tweens::LocalMove(Transform& t, Vector3 to, float d) {
  return TransformTween(t, TransformChannel::LocalPosition, to, kAll, d);
}
Tween Tweens::LocalMoveX(Transform& t, float x, float d) {
  return TransformTween(t, TransformChannel::LocalPosition, {x, 0, 0}, kX, d);
}
Tween Tweens::LocalMoveY(Transform& t, float y, float d) {
  return TransformTween(t, TransformChannel::LocalPosition, {0, y, 0}, kY, d);
}
Tween Tweens::Scale(Transform& t, Vector3 to, float d) {
  return TransformTween(t, TransformChannel::LocalScale, to, kAll, d);
}
Tween Tweens::Scale(Transform& t, float uniform, float d) { return Scale(t, Vector3{uniform, uniform, uniform}, d); }
// Each angle is interpolated as a plain number: from 350 to 10 it runs down through 180 and not
// across 0.
Tween Tweens::Rotate(Transform& t, Vector3 euler, float d) {
  return TransformTween(t, TransformChannel::Euler, euler, kAll, d);
}
Tween Tweens::LocalRotate(Transform& t, Vector3 euler, float d) {
  return TransformTween(t, TransformChannel::LocalEuler, euler, kAll, d);
}

Tween Tweens::Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration, Vector3 strength,
                    int vibrato, float randomness, bool snapping, bool fadeOut) {
  Tween tw = Custom(std::make_unique<tween_detail::ShakeDriver>(std::move(get), std::move(set), duration, strength,
                                                                vibrato, randomness, snapping, fadeOut),
                    duration);
  // The path has its own timing and fade; the default ease would bunch its points unevenly over
  // the duration.
  tw.SetEase(Ease::Linear);
  return tw;
}

Tween Tweens::ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
  // Both lambdas keep this raw pointer, so the target set below is what stops the shake when the
  // object goes.
  Transform* p = &t;
  Tween tw = Shake([p] { return p->localPosition(); }, [p](Vector3 v) { p->setLocalPosition(v); }, duration, strength,
                   vibrato, randomness, snapping, fadeOut);
  tw.SetTarget(t.gameObject());
  return tw;
}

Tween Tweens::ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
  Transform* p = &t;
  Tween tw = Shake([p] { return p->localEulerAngles(); }, [p](Vector3 v) { p->setLocalEulerAngles(v); }, duration,
                   strength, vibrato, randomness, false, fadeOut);
  tw.SetTarget(t.gameObject());
  return tw;
}

// Fill the sequence before the next Step: with default settings, one that is still empty then
// completes at once and is killed.
Sequence Tweens::NewSequence() {
  Record* r = S().Create(true);
  return Sequence(r->slot, r->generation);
}

}  // namespace engine
