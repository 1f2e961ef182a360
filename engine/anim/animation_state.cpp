#include "engine/anim/animation_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// Linear between keys, held before the first and after the last.
template <class Get>
float Sample(const std::vector<Keyframe>& keys, float t, Get get, float fallback) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  auto lo = hi - 1;
  const float span = hi->time - lo->time;
  const float u = span > 0 ? (t - lo->time) / span : 1;
  return get(*lo) + (get(*hi) - get(*lo)) * u;
}

// The end of the loop the entry is in (for a queued follower with delay <= 0).
// A one-shot that has already reached its end hands over at once, not back in the past (which
// would start its follower part-way through).
float LoopEnd(const TrackEntry& e) {
  const float d = e.animation().duration;
  if (!e.loop || d <= 0) return std::max(d, e.trackTime());
  const float loops = std::floor(e.trackTime() / d);
  return (loops + 1) * d;
}

}  // namespace

float TrackEntry::animationTime() const {
  const float d = animation_->duration;
  if (d <= 0) return 0;
  if (!loop) return std::min(trackTime_, d);
  return std::fmod(trackTime_, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

const Animation* AnimationState::Find(const std::string& name) const {
  const Animation* a = data_ ? data_->FindAnimation(name) : nullptr;
  if (!a) Log::Error("Animation not found: '" + name + "' in skeleton " + (data_ ? data_->name() : "(none)"));
  return a;
}

std::shared_ptr<TrackEntry>& AnimationState::Track(int track) {
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(track + 1);
  return tracks_[track];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation* a, bool loop) {
  auto e = std::make_shared<TrackEntry>();
  e->animation_ = a;
  e->track_ = track;
  e->loop = loop;
  return e;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  if (track < 0) return nullptr;
  const Animation* a = Find(name);
  if (!a) return nullptr;
  auto e = NewEntry(track, a, loop);
  // The new entry is current before the old one's End runs, so an End listener that sets yet
  // another animation replaces this one cleanly.
  auto old = std::exchange(Track(track), e);
  if (old) End(old, true);
  if (!e->ended_) Begin(e);
  return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  if (track < 0) return nullptr;
  const Animation* a = Find(name);
  if (!a) return nullptr;
  auto e = NewEntry(track, a, loop);
  auto& slot = Track(track);
  if (!slot) {
    e->delayLeft_ = std::max(delay, 0.0f);
    slot = e;
    if (e->delayLeft_ <= 0) Begin(e);
    return e;
  }
  TrackEntry* last = slot.get();
  while (last->next_) last = last->next_.get();
  e->startAfter_ = delay > 0 ? delay : std::max(0.0f, LoopEnd(*last) + delay);
  last->next_ = e;
  return e;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size() || !tracks_[track]) return;
  auto old = std::move(tracks_[track]);
  tracks_[track].reset();
  End(old, true);
}

void AnimationState::ClearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[track].get();
}

void AnimationState::Begin(const std::shared_ptr<TrackEntry>& e) {
  e->started_ = true;
  pending_.push_back({e, Kind::Start, {}});
  if (!draining_) Drain();
}

void AnimationState::End(const std::shared_ptr<TrackEntry>& e, bool interrupted) {
  if (e->ended_) return;
  e->ended_ = true;
  e->interrupted_ = interrupted;
  toReset_.push_back(e->animation_);
  // A queue behind a replaced entry never plays.
  for (auto q = e->next_; q; q = q->next_) q->ended_ = q->interrupted_ = true;
  e->next_.reset();
  pending_.push_back({e, Kind::End, {}});
  if (!draining_ && interrupted) Drain();
}

void AnimationState::Update(float dt) {
  if (dt < 0) dt = 0;
  dt *= TimeScale;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    auto e = tracks_[i];
    if (!e) continue;
    float step = dt * std::max(e->timeScale, 0.0f);
    if (e->delayLeft_ > 0) {
      e->delayLeft_ -= step;
      if (e->delayLeft_ > 0) continue;
      step = -e->delayLeft_;
      e->delayLeft_ = 0;
      e->started_ = true;
      pending_.push_back({e, Kind::Start, {}});
    }
    // Queued entries take over once the current one reaches their start; the current one plays
    // only up to there (a long frame fires nothing of a loop it never plays) and the follower
    // gets the rest of the step.
    while (e->next_ && e->trackTime_ + step >= e->next_->startAfter_) {
      auto next = e->next_;
      const float from = e->trackTime_;
      float over = step;
      if (from < next->startAfter_) {
        over = std::max(0.0f, step - (next->startAfter_ - from));
        e->trackTime_ = next->startAfter_;
        CollectEvents(e, from, e->trackTime_, true);
      } else {
        over += from - next->startAfter_;  // queued with a delay already behind it
      }
      e->next_.reset();
      next->next_ = nullptr;
      End(e, false);
      tracks_[i] = next;
      next->started_ = true;
      pending_.push_back({next, Kind::Start, {}});
      e = next;
      step = over;
    }
    Advance(e, step);
  }
  // Called from a callback, the delivery under way runs what this update added.
  if (!draining_) Drain();
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& e, float seconds) {
  const float from = e->trackTime_;
  e->trackTime_ += seconds;
  CollectEvents(e, from, e->trackTime_);
}

void AnimationState::CollectEvents(const std::shared_ptr<TrackEntry>& e, float from, float to, bool endsAtTo) {
  const Animation& a = *e->animation_;
  const float d = a.duration;
  // The very first update of an entry includes the moment 0 itself.
  const bool fromStart = from <= 0;
  auto reached = [&](float t) { return (fromStart ? t >= from : t > from) && t <= to; };
  auto fire = [&](float base) {
    for (const TimedEvent& te : a.events)
      if (reached(base + te.time)) {
        AnimationEvent ev;
        ev.data = te.data;
        ev.time = te.time;
        ev.intValue = te.data->intValue;
        ev.floatValue = te.data->floatValue;
        ev.stringValue = te.data->stringValue;
        pending_.push_back({e, Kind::Event, std::move(ev)});
      }
  };
  if (!e->loop || d <= 0) {
    fire(0);
    if ((fromStart ? d >= from : d > from) && d <= to) pending_.push_back({e, Kind::Complete, {}});
    return;
  }
  // Loop by loop: its events, then its completion. Very long steps keep only the last loops.
  int64_t first = static_cast<int64_t>(std::floor(from / d));
  int64_t last = static_cast<int64_t>(std::floor(to / d));
  // Handing over at a loop's end: the loop that would begin there never plays.
  if (endsAtTo && last > first && static_cast<float>(last) * d >= to) --last;
  first = std::max(first, last - 8);
  for (int64_t k = first; k <= last; ++k) {
    const float base = static_cast<float>(k) * d;
    fire(base);
    const float end = base + d;
    if (end > from && end <= to) pending_.push_back({e, Kind::Complete, {}});
  }
}

void AnimationState::Drain() {
  draining_ = true;
  // Callbacks may queue more callbacks (a completion that starts an animation): run them too.
  for (size_t i = 0; i < pending_.size(); ++i) {
    Pending p = pending_[i];
    TrackEntry& e = *p.entry;
    if (e.interrupted_ && (p.kind == Kind::Event || p.kind == Kind::Complete)) continue;
    switch (p.kind) {
      case Kind::Start: if (e.onStart) e.onStart(e); break;
      case Kind::Event: if (e.onEvent) e.onEvent(e, p.event); break;
      case Kind::Complete: if (e.onComplete) e.onComplete(e); break;
      case Kind::End: if (e.onEnd) e.onEnd(e); break;
    }
    if (e.interrupted_ && (p.kind == Kind::Event || p.kind == Kind::Complete)) continue;
    for (size_t l = 0; l < listeners_.size(); ++l) {
      if (listeners_[l].kind != p.kind) continue;
      if (p.kind == Kind::Event) {
        auto f = listeners_[l].event;
        f(e, p.event);
      } else {
        auto f = listeners_[l].entry;
        f(e);
      }
      if (e.interrupted_ && (p.kind == Kind::Event || p.kind == Kind::Complete)) break;
    }
  }
  pending_.clear();
  draining_ = false;
}

int AnimationState::AddListener(Listener l) {
  l.id = nextListener_++;
  listeners_.push_back(std::move(l));
  return listeners_.back().id;
}
int AnimationState::AddStartListener(EntryListener f) { return AddListener({0, Kind::Start, std::move(f), nullptr}); }
int AnimationState::AddCompleteListener(EntryListener f) {
  return AddListener({0, Kind::Complete, std::move(f), nullptr});
}
int AnimationState::AddEndListener(EntryListener f) { return AddListener({0, Kind::End, std::move(f), nullptr}); }
int AnimationState::AddEventListener(EventListener f) { return AddListener({0, Kind::Event, nullptr, std::move(f)}); }
void AnimationState::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void AnimationState::Apply(Skeleton& skeleton) {
  auto& bones = skeleton.bones();
  auto valid = [&](int b) { return b >= 0 && static_cast<size_t>(b) < bones.size(); };
  for (const Animation* a : toReset_)
    for (const BoneTimeline& tl : a->timelines)
      if (valid(tl.bone)) bones[tl.bone]->SetToSetupPose();
  toReset_.clear();
  for (const auto& e : tracks_) {
    if (!e || e->delayLeft_ > 0) continue;
    const float t = e->animationTime();
    for (const BoneTimeline& tl : e->animation_->timelines) {
      if (!valid(tl.bone)) continue;
      Bone& b = *bones[tl.bone];
      const BoneData& s = b.data();
      if (!tl.rotate.empty()) b.rotation = s.rotation + Sample(tl.rotate, t, [](const Keyframe& k) { return k.a; }, 0);
      if (!tl.translate.empty()) {
        b.x = s.x + Sample(tl.translate, t, [](const Keyframe& k) { return k.a; }, 0);
        b.y = s.y + Sample(tl.translate, t, [](const Keyframe& k) { return k.b; }, 0);
      }
      if (!tl.scale.empty()) {
        b.scaleX = s.scaleX * Sample(tl.scale, t, [](const Keyframe& k) { return k.a; }, 1);
        b.scaleY = s.scaleY * Sample(tl.scale, t, [](const Keyframe& k) { return k.b; }, 1);
      }
    }
  }
}

}  // namespace engine
