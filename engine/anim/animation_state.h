#pragma once
// Which animations a skeleton plays: tracks (0 first, higher tracks pose over lower ones), each
// with a current entry and a queue behind it.
//
// Callbacks (Start, Event, Complete, End) run at the end of Update, in the order they happened,
// on the entry first and then on the state's listeners. They may set, queue or clear animations:
// an entry that is replaced or cleared fires nothing more afterwards (no Event, no Complete),
// even for moments it had already reached in the same update.
//   - Event: each timed event of the animation, once per loop, when its time is reached.
//   - Complete: each time the animation reaches its end (every loop for a looping entry, once
//     otherwise).
//   - End: the entry stopped being current (replaced, cleared, or followed by a queued entry).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"

namespace engine {

struct AnimationEvent {
  const EventData* data = nullptr;  // compare with SkeletonData::FindEvent(name)
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  const std::string& name() const { return data->name; }
};

class AnimationState;

class TrackEntry {
 public:
  const Animation& animation() const { return *animation_; }
  const std::string& animationName() const { return animation_->name; }
  int trackIndex() const { return track_; }
  bool loop = false;
  float timeScale = 1;

  // Seconds played (after any delay), and the time within the animation (looped or held at its end).
  float trackTime() const { return trackTime_; }
  float animationTime() const;
  // The animation has reached its end at least once.
  bool IsComplete() const { return trackTime_ >= animation_->duration; }
  // Replaced, cleared, or followed by the entry queued after it.
  bool hasEnded() const { return ended_; }

  std::function<void(TrackEntry&)> onStart, onComplete, onEnd;
  std::function<void(TrackEntry&, const AnimationEvent&)> onEvent;

 private:
  friend class AnimationState;
  const Animation* animation_ = nullptr;
  int track_ = 0;
  float trackTime_ = 0;
  float delayLeft_ = 0;   // an entry queued on an empty track waits this long
  float startAfter_ = 0;  // a queued entry starts when the one before reaches this track time
  bool started_ = false;  // Start delivered and events counted from time 0
  bool ended_ = false;
  bool interrupted_ = false;  // ended by a call: its pending callbacks are dropped
  std::shared_ptr<TrackEntry> next_;
};

class AnimationState {
 public:
  using EntryListener = std::function<void(TrackEntry&)>;
  using EventListener = std::function<void(TrackEntry&, const AnimationEvent&)>;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const std::shared_ptr<const SkeletonData>& data() const { return data_; }

  // Plays an animation at once, replacing the track's current entry and its queue. An unknown
  // name is logged and changes nothing (nullptr).
  std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
  // Queues an animation after the track's last entry. delay <= 0: it starts when the entry
  // before it next reaches its end (plus delay); delay > 0: that many seconds after the entry
  // before it started. On an empty track it becomes current and waits `delay` seconds.
  std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay);
  void ClearTrack(int track);
  void ClearTracks();
  // The track's current entry, or nullptr.
  TrackEntry* GetCurrent(int track) const;

  float TimeScale = 1;

  // Listeners for every entry; ids for RemoveListener.
  int AddStartListener(EntryListener f);
  int AddCompleteListener(EntryListener f);
  int AddEndListener(EntryListener f);
  int AddEventListener(EventListener f);
  void RemoveListener(int id);

  // Advances every track by dt x TimeScale (x each entry's timeScale), then runs the callbacks.
  void Update(float dt);
  // Poses the skeleton: keyed bones of every current entry, track by track.
  void Apply(Skeleton& skeleton);

 private:
  enum class Kind { Start, Event, Complete, End };
  struct Pending {
    std::shared_ptr<TrackEntry> entry;
    Kind kind;
    AnimationEvent event;
  };
  struct Listener {
    int id;
    Kind kind;
    EntryListener entry;
    EventListener event;
  };

  const Animation* Find(const std::string& name) const;
  std::shared_ptr<TrackEntry> NewEntry(int track, const Animation* a, bool loop);
  std::shared_ptr<TrackEntry>& Track(int track);
  void Begin(const std::shared_ptr<TrackEntry>& e);
  void End(const std::shared_ptr<TrackEntry>& e, bool interrupted);
  void Advance(const std::shared_ptr<TrackEntry>& e, float seconds);
  // Events and completions between two track times; endsAtTo: the entry stops at `to`.
  void CollectEvents(const std::shared_ptr<TrackEntry>& e, float from, float to, bool endsAtTo = false);
  void Drain();
  int AddListener(Listener l);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  std::vector<Pending> pending_;
  std::vector<Listener> listeners_;
  std::vector<const Animation*> toReset_;  // animations whose bones go back to setup at the next Apply
  int nextListener_ = 1;
  bool draining_ = false;
};

}  // namespace engine
