/*
 * Drives particle systems frame by frame and checks when they play, emit, pause and end. The
 * fixture switches simulation off, so a system is just a timer with no particles; two tests switch
 * it on to check counts and drawing. Systems are configured first, then attached to an object in
 * the active scene, and advance only when Step runs a frame.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/time/time.h"

namespace engine {
namespace {

class ParticleTimer : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    ParticleSystem::SetSimulation(false);  // headless: a timer only
    Scene::SetActive(&scene);
  }
  void TearDown() override { Scene::SetActive(nullptr); }
  // BeginFrame comes first so that the updates see this frame's delta, and destroyed objects are
  // flushed once both updates are over.
  void Step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Time::BeginFrame(dt);
      scene.Update();
      scene.LateUpdate();
      scene.FlushDestroyed();
    }
  }
  ParticleSystem* Make(float duration, float lifetime, bool loop, bool playOnAwake = false) {
    GameObject* o = GameObject::Create("Sparks");
    // Set up before it joins the object, as a template would be: playOnAwake acts on enable.
    auto made = std::make_unique<ParticleSystem>();
    made->duration = duration;
    made->startLifetime = lifetime;
    made->loop = loop;
    made->playOnAwake = playOnAwake;
    // The object takes ownership of the system; the returned pointer is borrowed and lasts only as
    // long as the object.
    return static_cast<ParticleSystem*>(o->AddComponent(std::move(made)));
  }
  Scene scene{"Particles"};
};

TEST_F(ParticleTimer, OneShotPlaysForDurationPlusLifetime) {
  ParticleSystem* ps = Make(1.0f, 0.5f, false);
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(ps->isEmitting());
  // The whole run is 1.0 + 0.5 = 1.5 s. The checks at 1.4 and 1.6 s stay clear of the exact end,
  // where summed float steps could fall on either side.
  Step(0.1f, 10);  // 1.0 s: emission over, last particles still alive
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  Step(0.1f, 4);   // 1.4 s
  EXPECT_TRUE(ps->isPlaying());
  Step(0.1f, 2);   // 1.6 s
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);  // nothing simulated headless
  ps->Play();      // a finished system starts again
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FLOAT_EQ(ps->time(), 0);
}

TEST_F(ParticleTimer, LoopingPlaysUntilStoppedAndStopIsImmediate) {
  ParticleSystem* ps = Make(0.5f, 0.5f, true);
  ps->Play();
  // This is 10 s, twenty times the duration, so only looping can keep it playing.
  Step(0.1f, 100);
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTimer, PlayWhilePlayingKeepsTheTimerAndPauseFreezesIt) {
  ParticleSystem* ps = Make(1.0f, 0.0f, false);
  ps->Play();
  Step(0.1f, 5);
  ps->Play();
  EXPECT_NEAR(ps->time(), 0.5f, 1e-4);
  ps->Pause();
  // Without the pause this second would carry the timer past its end. After resuming at 0.5 s, six
  // more frames reach 1.1 s and finish it.
  Step(0.1f, 10);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_NEAR(ps->time(), 0.5f, 1e-4);
  ps->Play();  // resumes
  Step(0.1f, 6);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTimer, FollowsScaledTimeUnlessUnscaled) {
  ParticleSystem* scaled = Make(1.0f, 0.0f, false);
  ParticleSystem* unscaled = Make(1.0f, 0.0f, false);
  unscaled->useUnscaledTime = true;
  scaled->Play();
  unscaled->Play();
  Time::setTimeScale(0);
  // At time scale 0 the scaled timer gains nothing, while the unscaled one gains 1.1 s and passes
  // its 1.0 s duration.
  Step(0.1f, 11);
  Time::setTimeScale(1);
  EXPECT_TRUE(scaled->isPlaying());
  EXPECT_FALSE(unscaled->isPlaying());
}

TEST_F(ParticleTimer, PlayReachesChildSystemsAndDeactivationStops) {
  ParticleSystem* parent = Make(1.0f, 0.0f, false);
  GameObject* child = GameObject::Create("Child", parent->gameObject());
  auto made = std::make_unique<ParticleSystem>();
  // With its own start switched off, the child can only be playing because the parent's Play
  // reached it.
  made->playOnAwake = false;
  auto* inner = static_cast<ParticleSystem*>(child->AddComponent(std::move(made)));
  parent->Play();
  EXPECT_TRUE(inner->isPlaying());
  parent->Play(false);
  parent->gameObject()->SetActive(false);
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_FALSE(inner->isPlaying());
}

TEST_F(ParticleTimer, PlayOnAwakeStartsWhenEnabled) {
  ParticleSystem* ps = Make(1.0f, 0.0f, false, true);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTimer, SimulatedParticlesAreDrawnAndDie) {
  ParticleSystem::SetSimulation(true);
  ParticleSystem* ps = Make(0.2f, 0.3f, false);
  ps->burstCount = 5;
  ps->emissionRate = 50;
  ps->Play();
  // The burst appears inside Play, before a frame has run. The rate then adds about 50 * 0.2 = 10
  // more over two frames.
  EXPECT_EQ(ps->particleCount(), 5);
  Step(0.1f, 2);
  EXPECT_GT(ps->particleCount(), 5);
  DrawList list;
  ps->AppendDrawItems(list);
  EXPECT_EQ(static_cast<int>(list.size()), ps->particleCount());
  Step(0.1f, 4);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  // The switch is static and outlives this test, so it is put back.
  ParticleSystem::SetSimulation(false);
}

TEST_F(ParticleTimer, HugeRatesAndLongFramesStayWithinTheSystemsLimit) {
  ParticleSystem::SetSimulation(true);
  ParticleSystem* ps = Make(5.0f, 10.0f, true);
  ps->emissionRate = 1e30f;
  ps->maxParticles = 40;
  ps->Play();
  // Each step asks for about 3e30 particles, far beyond an integer's range. The 10 s lifetime
  // exceeds the 6 s simulated, so the limit, not ageing, holds the count at 40 or below.
  Step(3.0f, 2);
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_LE(ps->particleCount(), 40);
  ParticleSystem::SetSimulation(false);
}

}  // namespace
}  // namespace engine
