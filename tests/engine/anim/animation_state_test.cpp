#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/anim/animation_state.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

// Times are multiples of 1/8 s so they add up exactly.
std::shared_ptr<SkeletonData> TestData() {
  return SkeletonData::FromJson(Json::parse(R"({
    "bones": [ { "name": "root" },
               { "name": "arm", "parent": "root", "x": 1, "y": 2, "rotation": 10 },
               { "name": "aim", "parent": "root", "x": 5 } ],
    "events": ["step", "hit", "start"],
    "animations": {
      "walk": { "duration": 1, "loop": true,
                "events": [ { "name": "step", "time": 0.25 }, { "name": "step", "time": 0.75 },
                            { "name": "start", "time": 0 } ] },
      "attack": { "duration": 0.5, "events": [ { "name": "hit", "time": 0.25 } ],
                  "bones": { "arm": { "rotate": [[0, 0], [0.5, 90]], "translate": [[0, 0, 0], [0.5, 4, -2]] } } },
      "idle": { "duration": 1, "loop": true },
      "dead": { "duration": 0.5 }
    } })"),
                                "test");
}

class AnimationStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.AddEventListener([this](TrackEntry& e, const AnimationEvent& ev) {
      log.push_back(e.animationName() + ":" + ev.name() + "@" + std::to_string(e.trackTime()));
    });
    state.AddCompleteListener([this](TrackEntry& e) { log.push_back(e.animationName() + ":complete"); });
  }
  void Steps(int n, float dt = 0.125f) {
    for (int i = 0; i < n; ++i) state.Update(dt);
  }
  size_t Count(const std::string& prefix) const {
    size_t n = 0;
    for (const auto& l : log) n += l.rfind(prefix, 0) == 0;
    return n;
  }
  std::shared_ptr<SkeletonData> data = TestData();
  AnimationState state{data};
  std::vector<std::string> log;
};

TEST_F(AnimationStateTest, EventsFireOncePerLoopAtTheirTimes) {
  state.SetAnimation(0, "walk", true);
  Steps(20);  // 2.5 s in frames of 1/8 s
  EXPECT_EQ(log, (std::vector<std::string>{
                     "walk:start@0.125000", "walk:step@0.250000", "walk:step@0.750000", "walk:complete",
                     "walk:start@1.000000", "walk:step@1.250000", "walk:step@1.750000", "walk:complete",
                     "walk:start@2.000000", "walk:step@2.250000"}));

  // One long step still fires every loop's events once, in order.
  log.clear();
  state.SetAnimation(0, "walk", true);
  state.Update(2.5f);
  EXPECT_EQ(Count("walk:start"), 3u);
  EXPECT_EQ(Count("walk:step"), 5u);
  EXPECT_EQ(Count("walk:complete"), 2u);
}

TEST_F(AnimationStateTest, EventHandlesAreStableAndUnknownNamesGiveNone) {
  const EventData* hit = data->FindEvent("hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(data->FindEvent("hit"), hit);
  EXPECT_EQ(data->FindEvent("nope"), nullptr);
  const EventData* seen = nullptr;
  state.AddEventListener([&](TrackEntry&, const AnimationEvent& ev) { seen = ev.data; });
  state.SetAnimation(0, "attack", false);
  Steps(2);
  EXPECT_EQ(seen, hit);
}

TEST_F(AnimationStateTest, ReplacedEntryNeverCompletes) {
  int entryCompletes = 0;
  auto attack = state.SetAnimation(0, "attack", false);
  attack->onComplete = [&](TrackEntry&) { ++entryCompletes; };
  Steps(2);
  state.SetAnimation(0, "idle", true);
  Steps(8);
  EXPECT_EQ(entryCompletes, 0);
  EXPECT_EQ(Count("attack:complete"), 0u);
  EXPECT_TRUE(attack->hasEnded());

  // Replaced from its own event, in the very update that also reaches its end.
  log.clear();
  attack = state.SetAnimation(0, "attack", false);
  attack->onComplete = [&](TrackEntry&) { ++entryCompletes; };
  attack->onEvent = [&](TrackEntry&, const AnimationEvent&) { state.SetAnimation(0, "dead", false); };
  state.Update(1.0f);
  EXPECT_EQ(entryCompletes, 0);
  EXPECT_EQ(Count("attack:"), 0u);  // the state's listeners do not hear it either
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "dead");
}

TEST_F(AnimationStateTest, QueuedAnimationStartsWhenTheCurrentOneCompletes) {
  state.SetAnimation(0, "attack", false);
  auto idle = state.AddAnimation(0, "idle", true, 0);
  int idleStarts = 0;
  idle->onStart = [&](TrackEntry&) { ++idleStarts; };
  Steps(3);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "attack");
  EXPECT_EQ(idleStarts, 0);
  Steps(1);
  EXPECT_EQ(state.GetCurrent(0), idle.get());
  EXPECT_EQ(idle->trackTime(), 0);
  EXPECT_EQ(idleStarts, 1);
  EXPECT_EQ(Count("attack:complete"), 1u);

  // Behind a looping entry it waits for the end of the loop under way; a positive delay counts
  // from the start of the entry before it.
  state.SetAnimation(0, "walk", true);
  Steps(2);
  state.AddAnimation(0, "dead", false, 0);
  Steps(5);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "walk");
  Steps(1);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "dead");
  state.SetAnimation(0, "idle", true);
  state.AddAnimation(0, "attack", false, 0.25f);
  Steps(2);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "attack");
  // A queue behind a replaced entry never plays.
  state.SetAnimation(0, "idle", true);
  state.AddAnimation(0, "dead", false, 0);
  state.SetAnimation(0, "walk", true);
  Steps(20);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "walk");
}

TEST_F(AnimationStateTest, CompletionCallbacksMayStartAnimations) {
  // A state listener chains attack -> dead -> idle, and an entry callback clears another track.
  state.AddCompleteListener([&](TrackEntry& e) {
    if (e.animationName() == "attack") state.SetAnimation(0, "dead", false);
    else if (e.animationName() == "dead") state.SetAnimation(0, "idle", true);
  });
  state.SetAnimation(1, "walk", true)->onComplete = [&](TrackEntry&) { state.ClearTrack(1); };
  state.SetAnimation(0, "attack", false);
  Steps(4);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "dead");
  EXPECT_EQ(state.GetCurrent(0)->trackTime(), 0);  // started inside the callback: moves from the next update
  Steps(4);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "idle");
  EXPECT_EQ(state.GetCurrent(1), nullptr);

  // Restarting the same animation from its own completion replays it, one loop per update.
  state.ClearTracks();
  int completes = 0;
  std::function<void(TrackEntry&)> again = [&](TrackEntry&) {
    if (++completes < 3) state.SetAnimation(0, "dead", false)->onComplete = again;
  };
  state.SetAnimation(0, "dead", false)->onComplete = again;
  state.Update(10);
  EXPECT_EQ(completes, 1);
  state.Update(10);
  state.Update(10);
  state.Update(10);
  EXPECT_EQ(completes, 3);
}

TEST_F(AnimationStateTest, EndListenerMaySetAnimationsToo) {
  state.AddEndListener([&](TrackEntry& e) {
    if (e.animationName() == "walk") state.SetAnimation(0, "dead", false);
  });
  state.SetAnimation(0, "walk", true);
  auto idle = state.SetAnimation(0, "idle", true);  // walk's End replaces idle at once
  EXPECT_TRUE(idle->hasEnded());
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "dead");
  state.ClearTrack(0);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, UnknownAnimationIsLoggedAndChangesNothing) {
  state.SetAnimation(0, "idle", true);
  Log::Capture capture;
  Log::SetEchoToStderr(false);
  EXPECT_EQ(state.SetAnimation(0, "", true), nullptr);
  EXPECT_EQ(state.AddAnimation(0, "fly", true, 0), nullptr);
  Log::SetEchoToStderr(true);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "idle");
  EXPECT_EQ(capture.Count("Animation not found"), 2u);
}

TEST_F(AnimationStateTest, KeyframesPoseBonesAndClearedTracksLetThemGo) {
  Skeleton skeleton(data);
  Bone* arm = skeleton.FindBone("arm");
  Bone* aim = skeleton.FindBone("aim");
  ASSERT_TRUE(arm && aim);
  aim->SetLocalPosition({20, 3});  // no animation keys it: the game's value stays
  state.SetAnimation(1, "attack", false);
  Steps(2);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(arm->rotation, 10 + 45);
  EXPECT_FLOAT_EQ(arm->x, 1 + 2);
  EXPECT_FLOAT_EQ(arm->y, 2 - 1);
  Steps(8);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(arm->rotation, 10 + 90);  // held at the end
  EXPECT_TRUE(state.GetCurrent(1)->IsComplete());
  state.ClearTrack(1);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(arm->rotation, 10);
  EXPECT_EQ(aim->localPosition(), (Vector2{20, 3}));
}

TEST_F(AnimationStateTest, TimeScalesMultiply) {
  auto e = state.SetAnimation(0, "idle", true);
  state.TimeScale = 2;
  e->timeScale = 0.5f;
  Steps(4);
  EXPECT_FLOAT_EQ(e->trackTime(), 0.5f);
  state.TimeScale = 0;
  Steps(4);
  EXPECT_FLOAT_EQ(e->trackTime(), 0.5f);
}

}  // namespace

TEST_F(AnimationStateTest, LongFrameAcrossAHandOverFiresNothingOfTheLoopThatNeverPlays) {
  // walk is queued out at the end of its first loop; one long frame runs past that end.
  auto walk = state.SetAnimation(0, "walk", true);
  Steps(7);  // 0.875 s
  auto dead = state.AddAnimation(0, "dead", false, 0);
  log.clear();
  state.Update(0.5f);  // to 1.375 s: walk hands over at 1.0, dead plays 0.375 s
  EXPECT_EQ(state.GetCurrent(0), dead.get());
  EXPECT_FLOAT_EQ(dead->trackTime(), 0.375f);
  EXPECT_EQ(Count("walk:complete"), 1u);
  EXPECT_EQ(Count("walk:step"), 0u);   // the second loop's 0.25 s step never played
  EXPECT_EQ(Count("walk:start"), 0u);  // nor did its start at 0
  EXPECT_TRUE(walk->hasEnded());
}

TEST_F(AnimationStateTest, QueuedAfterAFinishedOneShotStartsFromItsBeginning) {
  state.SetAnimation(0, "attack", false);
  Steps(12);  // 1.5 s: attack (0.5 s) has been held at its end for 1 s
  auto walk = state.AddAnimation(0, "walk", true, 0);
  log.clear();
  Steps(1);  // walk starts where it was queued, as if set then
  EXPECT_EQ(state.GetCurrent(0), walk.get());
  EXPECT_FLOAT_EQ(walk->trackTime(), 0.125f);
  EXPECT_EQ(Count("walk:step"), 0u);
  EXPECT_EQ(Count("walk:complete"), 0u);
  Steps(2);
  EXPECT_EQ(Count("walk:step"), 1u);
}

TEST_F(AnimationStateTest, CallbackThatUpdatesTheStateItselfHearsEachMomentOnce) {
  // Posing at once after a change (an update by 0 from inside a callback) must not replay the
  // callbacks being delivered.
  int starts = 0;
  state.AddStartListener([&](TrackEntry& e) {
    ++starts;
    if (e.animationName() == "dead") state.Update(0);
  });
  state.SetAnimation(0, "attack", false);
  state.AddAnimation(0, "dead", false, 0);
  Steps(10);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(Count("attack:complete"), 1u);
  EXPECT_EQ(Count("dead:complete"), 1u);
}
