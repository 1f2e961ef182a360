/*
 * Steps the tween library by hand, one fixed frame at a time, and checks where values, callbacks
 * and handles stand after a counted number of frames. Most tests build tweens over local variables
 * or transforms, advance them with the fixture's Frame and Frames, and compare against times
 * worked out in eighths of a second. Tweens, clock, random seed and active scene are reached
 * through static calls, so the fixture wipes them before and after each test. The scene-unload
 * test stands apart from the fixture because SceneManager supplies the active scene there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

// Frame times of 1/8 s are exact in binary, so durations add up without rounding.
constexpr float kDt = 0.125f;

class TweenTest : public ::testing::Test {
 protected:
  // Killed tweens give up their slots only in a step, so a zero-length Step follows KillAll and
  // the test starts from an empty list. The fixed seed keeps shakes the same from run to run.
  void SetUp() override {
    Time::Reset();
    Random::Seed(7);
    Scene::SetActive(&scene);
    Tweens::KillAll();
    Tweens::Step(0, 0);
  }
  // Runs after the test body has returned, when the locals captured by the tweens' lambdas are
  // already gone. Tweens are therefore killed without completion, which would call those setters,
  // and before the scene is deactivated.
  void TearDown() override {
    Tweens::KillAll();
    Tweens::Step(0, 0);
    Time::Reset();
    Scene::SetActive(nullptr);
  }
  // One frame of the loop: game time, behaviours, tweens, end-of-frame destroys.
  void Frame(float dt = kDt) {
    // The order matters: Step() without arguments takes its time from the clock, so BeginFrame has
    // to come first, and destroyed objects are flushed only after the tweens have moved.
    Time::BeginFrame(dt);
    scene.Update();
    Tweens::Step();
    scene.LateUpdate();
    scene.FlushDestroyed();
  }
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }

  Scene scene{"Tweens"};
  // Starts at 0 in every test, because the framework builds a new fixture object for each one.
  float value = 0;
};

// Covers three ties to an object: a tween on its transform, a plain value tween given the object
// through SetTarget, and a sequence that merely contains a tween on it. All three have to go when
// the object does.
TEST_F(TweenTest, TweenOnDestroyedTargetIsDroppedWithoutCallbacks) {
  GameObject* go = GameObject::Create("label");
  int updates = 0, completes = 0;
  Tween move = Tweens::LocalMove(go->transform(), {10, 0, 0}, 1.0f);
  move.OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  // This tween only drives a float, so SetTarget below is its sole link to the object.
  Tween fade = Tweens::Fade([&] { return value; }, [&](float v) { value = v; }, 1, 1.0f);
  fade.SetTarget(go).OnComplete([&] { ++completes; });
  Sequence seq = Tweens::NewSequence();
  seq.AppendInterval(0.25f).Append(Tweens::LocalMoveY(go->transform(), 5, 0.5f)).AppendCallback([&] { ++completes; });
  seq.OnComplete([&] { ++completes; });

  Frame();
  EXPECT_EQ(updates, 1);
  const float x = go->transform().localPosition().x;
  Destroy(go);
  scene.FlushDestroyed();  // the end of the frame in which it was destroyed
  // 2.5 s, well past the longest tween here (1 s), so anything that survived the destroy would
  // have finished and raised the counts.
  Frames(20);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(go->transform().localPosition().x, x);  // memory kept, untouched after the destroy
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The same timeline runs twice, on game time and on unscaled time with the game clock stopped, and
// has to hit the same marks in both.
TEST_F(TweenTest, SequenceWithJoinAndIntervalEndsOnTimeOnScaledAndUnscaledTime) {
  // Rise for 0.5 s while fading in over 0.25 s, hold 1 s, fade out over 0.25 s: 1.75 s, 14 frames.
  struct Case {
    bool unscaled;
    float timeScale;
  };
  for (Case c : {Case{false, 1.0f}, Case{true, 0.0f}}) {
    SCOPED_TRACE(c.unscaled ? "unscaled, time scale 0" : "scaled");
    Time::setTimeScale(c.timeScale);
    GameObject* label = GameObject::Create("gold");
    float alpha = 0;
    bool done = false;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveY(label->transform(), 80, 0.5f))
        .Join(Tweens::Fade([&] { return alpha; }, [&](float a) { alpha = a; }, 1, 0.25f))
        .AppendInterval(1.0f)
        .Append(Tweens::Fade([&] { return alpha; }, [&](float a) { alpha = a; }, 0, 0.25f));
    seq.SetUnscaled(c.unscaled).OnComplete([&] { done = true; });
    // A scaled tween stands still while the scale is 0.
    float still = 0;
    // A control outside the sequence: it keeps the default scaled time, so it reaches 1 in the
    // first case and stays at 0 in the second.
    Tweens::To([&] { return still; }, [&](float v) { still = v; }, 1.0f, 0.5f);

    Frames(2);
    EXPECT_FLOAT_EQ(alpha, 1);  // the joined fade ran alongside the rise
    Frames(4);
    EXPECT_FLOAT_EQ(label->transform().localPosition().y, 80);
    Frames(5);
    EXPECT_FLOAT_EQ(alpha, 1);  // still in the hold at 1.375 s
    // 13 frames make 1.625 s, halfway through the fade out that runs from 1.5 s to 1.75 s.
    Frames(2);
    EXPECT_FALSE(done);
    EXPECT_LT(alpha, 1);
    Frame();
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(alpha, 0);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(still, c.timeScale == 0 ? 0.0f : 1.0f);
    Time::setTimeScale(1);
  }
}

TEST_F(TweenTest, IntervalGoesAfterTheLongestJoinedTween) {
  bool done = false;
  float a = 0, b = 0;
  Sequence seq = Tweens::NewSequence();
  seq.Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.25f))
      .Join(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f))
      .AppendInterval(0.25f)
      .OnComplete([&] { done = true; });
  EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
  Frames(5);
  EXPECT_FALSE(done);
  Frame();
  EXPECT_TRUE(done);
}

// Finishing inside the call would be too early for OnComplete, which is attached to the returned
// handle. The tween waits for a step instead, and even a step of zero seconds is enough.
TEST_F(TweenTest, ZeroDurationCompletesOnTheNextStepNotInTheCall) {
  bool done = false;
  Tweens::Fade([&] { return value; }, [&](float v) { value = v; }, 1, 0).OnComplete([&] { done = true; });
  EXPECT_FALSE(done);
  EXPECT_EQ(value, 0);
  Tweens::Step(0, 0);
  EXPECT_TRUE(done);
  EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
  struct Case {
    LoopType type;
    int loops;
    float midSecondLoop, end;
  };
  // Each loop lasts 1 s and the first reading falls at 1.5 s. Restart is halfway up again (0.5),
  // Yoyo halfway back down (0.5), and Incremental builds on the first loop's end (1 + 0.5). Three
  // incremental loops end at 3.
  for (Case c : {Case{LoopType::Restart, 2, 0.5f, 1}, Case{LoopType::Yoyo, 2, 0.5f, 0},
                 Case{LoopType::Incremental, 3, 1.5f, 3}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    value = 0;
    int steps = 0;
    Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    // Linear easing makes half the time equal half the distance, which the expected midpoints rely
    // on.
    t.SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    Frames(12);  // 1.5 s
    EXPECT_FLOAT_EQ(value, c.midSecondLoop);
    // The rest of the loops at 8 frames each: 4 more frames for two loops, 12 more for three.
    Frames(8 * c.loops - 12);
    EXPECT_FLOAT_EQ(value, c.end);
    EXPECT_EQ(steps, c.loops);
    EXPECT_FALSE(t.IsActive());
  }
}

// The start value is read when the tween first plays, not when it is made, so the pulse runs
// between 1.5 and 2 although the scale was set after creation.
TEST_F(TweenTest, EndlessYoyoKeptPausedReadsItsStartWhenFirstPlayed) {
  GameObject* button = GameObject::Create("button");
  Tween pulse = Tweens::Scale(button->transform(), 2.0f, 0.5f);
  pulse.SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetAutoKill(false).Pause();
  button->transform().setLocalScale({1.5f, 1.5f, 1.5f});  // set before the tween ever plays
  Frames(4);
  EXPECT_EQ(button->transform().localScale().x, 1.5f);
  pulse.Play();
  // One 0.5 s loop up to 2. The next two frames cover half the way back: 2 - 0.5 / 2 = 1.75.
  Frames(4);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 2.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.75f);  // on its way back
  pulse.Pause();
  Frames(3);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.75f);
  // Play picks up from where Pause left it, so two more frames complete the way back to 1.5.
  pulse.Play();
  Frames(2);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.5f);
  EXPECT_TRUE(pulse.IsActive());
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
  int completes = 0;
  Tween a = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f);
  a.OnComplete([&] { ++completes; });
  Frame();
  // Kill(true) jumps to the end value and fires OnComplete at once, without waiting for a step.
  a.Kill(true);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completes, 1);
  a.Kill(true);  // a stale handle does nothing
  EXPECT_EQ(completes, 1);

  float other = 0;
  Tween b = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0f);
  b.OnComplete([&] { ++completes; });
  Frame();
  // The value after one frame. A plain Kill leaves it there, neither finishing the move nor
  // undoing it.
  const float reached = other;
  b.Kill();
  Frames(10);
  EXPECT_EQ(other, reached);
  EXPECT_EQ(completes, 1);

  // Completing a sequence runs its remaining callbacks in order.
  std::vector<std::string> log;
  Sequence seq = Tweens::NewSequence();
  seq.AppendCallback([&] { log.push_back("start"); })
      .AppendInterval(1)
      .AppendCallback([&] { log.push_back("end"); })
      .OnComplete([&] { log.push_back("complete"); });
  // The sequence has not been stepped yet, so even the callback at time 0 is still due and runs
  // here.
  seq.Kill(true);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end", "complete"}));
}

// A handle has to tell its own tween from a later one in the same slot; otherwise old code holding
// a handle could pause or kill a stranger's tween.
TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
  Tween old = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
  old.Kill();
  Tweens::Step(0, 0);  // frees the slot
  float other = 0;
  Tween fresh = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.25f);
  old.Pause();
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FALSE(old.IsActive());
  // 0.25 s is the new tween's full length, so reaching 1 also shows that the stale Pause did not
  // hold it up.
  Frames(2);
  EXPECT_EQ(other, 1);
}

TEST_F(TweenTest, AppendingToAFinishedKeptSequenceResumesIt) {
  // A counting label: one sequence for its whole life, each new count queued behind the last.
  std::vector<double> shown;
  Sequence counts = Tweens::NewSequence();
  // Without this the sequence would be killed on completion and the later Append calls would have
  // nothing to extend.
  counts.SetAutoKill(false);
  auto count = [&](double from, double to) {
    counts.Append(Tweens::Number(from, to, 0.5f, [&](double v) { shown.push_back(v); }));
  };
  count(0, 500);
  Frames(4);
  EXPECT_EQ(shown.back(), 500);
  EXPECT_TRUE(counts.IsComplete());
  // Idle frames after the end do not count towards what is appended next: the new piece starts
  // from its beginning, so one frame later the number lies strictly between 500 and 800.
  Frames(3);
  count(500, 800);
  EXPECT_FALSE(counts.IsComplete());
  Frame();
  EXPECT_GT(shown.back(), 500);
  EXPECT_LT(shown.back(), 800);
  count(800, 1000);  // appended while the last one runs
  // Completes the second count, which already had one of its four frames. The third then needs
  // four of its own.
  Frames(3);
  EXPECT_EQ(shown.back(), 800);
  Frames(4);
  EXPECT_EQ(shown.back(), 1000);
}

// The shake acts on y only, while the loop scrolls the camera along x. A shake that wrote back the
// whole position would undo the scrolling.
TEST_F(TweenTest, ShakeEndsWhereItStartedWithinStrengthAndLeavesOtherAxesFree) {
  GameObject* camera = GameObject::Create("camera");
  camera->transform().setLocalPosition({100, 20, -10});
  Tween shake = Tweens::ShakePosition(camera->transform(), 0.5f, {0, 2.5f, 0}, 10, 90, false, true);
  float maxOffset = 0;
  bool moved = false;
  // 32 frames of 1/64 s are exactly the 0.5 s duration. The final x of 132 = 100 + 32 shows that
  // the shake lasted through all of them.
  for (int i = 0; i < 32 && shake.IsActive(); ++i) {
    Time::BeginFrame(1.0f / 64);
    // The camera keeps scrolling while it shakes.
    camera->transform().Translate({1, 0, 0});
    Tweens::Step();
    float offset = std::fabs(camera->transform().localPosition().y - 20);
    maxOffset = std::max(maxOffset, offset);
    moved |= offset > 0.1f;
  }
  EXPECT_FALSE(shake.IsActive());
  EXPECT_TRUE(moved);
  EXPECT_LE(maxOffset, 2.5f + 1e-4f);
  EXPECT_EQ(camera->transform().localPosition(), (Vector3{132, 20, -10}));

  // Seeded shakes repeat exactly.
  auto path = [&](uint64_t seed) {
    Random::Seed(seed);
    // Both runs need the same starting rotation, not just the same seed, for their paths to be
    // equal.
    camera->transform().setLocalEulerAngles({});
    Tweens::ShakeRotation(camera->transform(), 1, {10, 10, 10}, 5, 180, false);
    std::vector<float> zs;
    for (int i = 0; i < 8; ++i) {
      // Eight steps of 1/8 s fill the 1 s duration, so the last sample is the resting angle, 0.
      Tweens::Step(kDt, kDt);
      zs.push_back(camera->transform().localEulerAngles().z);
    }
    return zs;
  };
  EXPECT_EQ(path(3), path(3));
  EXPECT_EQ(path(3).back(), 0);
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweensSafely) {
  float second = 0;
  Tween chained;
  Tween first = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f);
  // Capturing the handle by reference works because it is assigned before any step can fire the
  // callback.
  first.OnComplete([&] {
    first.Kill();  // killing the running tween from its own callback
    chained = Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 0.25f);
  });
  Frames(2);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(second, 0);  // made during the step: moves from the next one
  EXPECT_TRUE(chained.IsActive());
  Frame();
  EXPECT_GT(second, 0);
}

TEST_F(TweenTest, KillingASequenceFromANestedCallbackStopsTheNestedTweensCallbacks) {
  int innerUpdates = 0, innerCompletes = 0, outerCompletes = 0;
  Sequence outer = Tweens::NewSequence();
  Sequence inner = Tweens::NewSequence();
  // Runs at time 0 while outer is updating inner. The kill has to reach the nested sequence in the
  // middle of its update: inner has no length, so its update and completion callbacks would
  // otherwise follow in this same frame.
  inner.AppendCallback([&] { outer.Kill(); });
  inner.OnUpdate([&] { ++innerUpdates; }).OnComplete([&] { ++innerCompletes; });
  outer.Append(inner).AppendInterval(0.5f).OnComplete([&] { ++outerCompletes; });
  Frame();
  EXPECT_FALSE(outer.IsActive());
  EXPECT_EQ(innerUpdates, 0);
  EXPECT_EQ(innerCompletes, 0);
  Frames(8);
  EXPECT_EQ(outerCompletes, 0);
}

// One loop is 0.5 s: "a" at 0, the tween's end and then "b" at 0.25, "c" at 0.375. InsertCallback
// takes a time on the timeline, so "c" falls inside the interval although it is added after it.
TEST_F(TweenTest, SequenceCallbacksFireOncePerLoopInTimeOrder) {
  std::vector<std::string> log;
  Sequence seq = Tweens::NewSequence();
  seq.AppendCallback([&] { log.push_back("a"); })
      .Append(Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f).OnComplete([&] {
        log.push_back("tween");
      }))
      .AppendCallback([&] { log.push_back("b"); })
      .AppendInterval(0.25f)
      .InsertCallback(0.375f, [&] { log.push_back("c"); });
  seq.SetLoops(2);
  Frame(1.0f);  // one long frame runs both loops
  EXPECT_EQ(log, (std::vector<std::string>{"a", "tween", "b", "c", "a", "tween", "b", "c"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, LoopingAndNestedSequencesReplayTheirTimeline) {
  struct Case {
    LoopType type;
    float atOneAndAHalf, atTwo;
  };
  for (Case c : {Case{LoopType::Restart, 5, 10}, Case{LoopType::Yoyo, 5, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    float x = 0, y = 0;
    int completes = 0;
    Sequence inner = Tweens::NewSequence();
    inner.AppendInterval(0.5f).Append(Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.5f).SetEase(Ease::Linear));
    Sequence outer = Tweens::NewSequence();
    outer.Append(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f).SetEase(Ease::Linear))
        .Join(inner)
        .SetLoops(2, c.type)
        .OnComplete([&] { ++completes; });
    Frames(6);
    EXPECT_FLOAT_EQ(x, 7.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Frames(6);
    EXPECT_FLOAT_EQ(x, c.atOneAndAHalf);
    EXPECT_FLOAT_EQ(y, 0);  // the nested sequence's tween has not begun at 0.5 s, either way
    // Now at 1.75 s. A restarted loop stands at 0.75 s, where y is 0.5 again; a yoyo stands at
    // 0.25 s, before y begins.
    Frames(2);
    EXPECT_FLOAT_EQ(y, c.type == LoopType::Restart ? 0.5f : 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(x, c.atTwo);
    EXPECT_FLOAT_EQ(y, c.type == LoopType::Restart ? 1.0f : 0.0f);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTest, KillAllAndKillByTarget) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Tweens::LocalMoveX(a->transform(), 5, 1);
  Tweens::Scale(a->transform(), 2.0f, 1);
  Tween onB = Tweens::LocalMoveX(b->transform(), 5, 1);
  EXPECT_EQ(Tweens::Kill(a), 2);
  EXPECT_TRUE(onB.IsActive());
  // Has neither a setter nor a target, so killing by object could not find it; KillAll has to.
  Tweens::Number(0, 1, 1, nullptr);
  Tweens::KillAll();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, EasesStartAtZeroAndEndAtOne) {
  // Walks the enum by number, so it covers just the eases declared from Linear to InOutBounce.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0), 0, 1e-5f);
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1), 1, 1e-5f);
  }
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);  // backs up before it goes
}

}  // namespace

namespace {

TEST(TweenSceneTest, UnloadingTheActiveSceneKillsEveryTween) {
  SceneManager::Reset();
  Tweens::KillAllOnSceneUnload();
  SceneManager::Register("Menu", [](Scene&) {});
  SceneManager::Register("Battle", [](Scene&) {});
  SceneManager::LoadScene("Menu");
  // The load is requested first and the frame step follows, so Menu is active before the counter
  // is made.
  SceneManager::StepFrame();
  double count = 0;
  Tween counter = Tweens::Number(0, 10, 1, [&](double v) { count = v; });
  bool completed = false;
  counter.OnComplete([&] { completed = true; });
  SceneManager::LoadScene("Battle");
  SceneManager::StepFrame();
  EXPECT_FALSE(counter.IsActive());
  EXPECT_FALSE(completed);
  // A full second would carry a surviving counter to 10. Count staying 0 shows that its setter was
  // not called before the unload or after it.
  Tweens::Step(1, 1);
  EXPECT_EQ(count, 0);
  SceneManager::Reset();
}

}  // namespace
