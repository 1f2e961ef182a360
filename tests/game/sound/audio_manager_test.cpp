/*
 * Drives AudioManager on the silent audio backend, moving time by simulated frames so that clips
 * end and channels are collected without waiting. Each test starts with empty preferences and no
 * manager, since volumes are read from the store when the manager is created. Sounds are followed
 * by the id PlaySound() returns, and the channel counts show whether an audio source was reused or
 * added. Music has a source of its own, outside those counts.
 */
#include "game/core/sound/audio_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::Prefs;
using engine::SceneManager;
using engine::Time;

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    dir_ = fs::temp_directory_path() / ("audio_test_" + engine::NewGuidText());
    fs::create_directories(dir_);
    ASSERT_TRUE(Prefs::Open(dir_ / "prefs.db"));
    // Destroys any manager left over, so a test can store volumes before its first Instance() call
    // and have them read.
    SceneManager::Reset();
    SceneManager::Register("Empty", [](engine::Scene&) {});
    SceneManager::LoadScene("Empty");
    SceneManager::StepFrame();
    Time::Reset();
    engine::Audio::UseSilent();
  }
  void TearDown() override {
    SceneManager::Reset();
    Prefs::Close();
    fs::remove_all(dir_);
  }
  // One frame of `dt` seconds of real time (the silent backend plays on unscaled time).
  void Frame(float dt = 1.0f / 60) {
    // Time advances before the scene steps, so that the manager's update sees this frame's
    // duration.
    Time::BeginFrame(dt);
    SceneManager::StepFrame();
  }
  // Adding 0.5 rounds to the nearest frame, so a float product just under a whole number does not
  // lose one: 3.9 s is 234 frames.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) Frame();
  }
  fs::path dir_;
  // Half a second ends well within Seconds(1), while the 100 s clip outlasts the time any test
  // here simulates.
  std::shared_ptr<AudioClip> shortClip = AudioClip::Silent("blip", 0.5f);
  std::shared_ptr<AudioClip> longClip = AudioClip::Silent("tune", 100);
};

TEST_F(AudioManagerTest, BuildsItsTreeOnceAndKeepsItAcrossSceneLoads) {
  EXPECT_FALSE(AudioManager::HasInstance());
  AudioManager& am = AudioManager::Instance();
  EXPECT_EQ(&AudioManager::Instance(), &am);
  engine::GameObject* root = am.gameObject();
  EXPECT_EQ(root->name, "AudioManager");
  ASSERT_NE(root->transform().Find("Music"), nullptr);
  ASSERT_NE(root->transform().Find("Sounds"), nullptr);
  EXPECT_EQ(am.MusicSource()->gameObject()->name, "Music");

  am.PlayMusic(longClip, true);
  // The same address and music that still plays show that the manager's object survived the
  // replaced scene.
  SceneManager::LoadScene("Empty");
  Frame();
  EXPECT_EQ(&AudioManager::Instance(), &am);
  EXPECT_TRUE(am.MusicSource()->isPlaying());
}

TEST_F(AudioManagerTest, StoredMusicVolumeIsRewrittenToOneAndSoundVolumeKept) {
  // Both values must be stored before Instance(), which reads them as it builds the manager.
  Prefs::SetFloat(AudioManager::kMusicVolumeKey, 0.3f);
  Prefs::SetFloat(AudioManager::kSoundVolumeKey, 0.4f);
  AudioManager& am = AudioManager::Instance();
  EXPECT_FLOAT_EQ(am.MusicVolume(), 1);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(AudioManager::kMusicVolumeKey), 1);
  EXPECT_FLOAT_EQ(am.SoundVolume(), 0.4f);
  uint32_t id = am.PlaySound(shortClip, 0.5f, false);
  // A channel plays at its own volume times the sound volume: 0.5 x 0.4 = 0.2.
  EXPECT_FLOAT_EQ(am.ChannelOf(id)->volume(), 0.2f);
}

TEST_F(AudioManagerTest, AbsentSoundVolumeIsStoredAsOneAndDamagedOneClamped) {
  AudioManager::Instance();
  // The fallback of -1 tells a stored 1 from a key that was never written.
  EXPECT_FLOAT_EQ(Prefs::GetFloat(AudioManager::kSoundVolumeKey, -1), 1);
  SceneManager::Reset();  // a new process, with a damaged value stored
  Prefs::SetFloat(AudioManager::kSoundVolumeKey, 5);
  EXPECT_FLOAT_EQ(AudioManager::Instance().SoundVolume(), 1);
}

TEST_F(AudioManagerTest, IdsCountUpAndAStaleIdNeverStopsTheChannelsNextSound) {
  AudioManager& am = AudioManager::Instance();
  const uint32_t first = am.PlaySound(shortClip);
  const uint32_t second = am.PlaySound(shortClip);
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(am.ChannelCount(), 2u);

  // Frees the first channel. The third sound then takes it, so two channels serve three ids and
  // the first id now names nothing.
  am.StopSound(first);
  EXPECT_FALSE(am.IsRegistered(first));
  EXPECT_EQ(am.IdleCount(), 1u);
  // The freed channel is reused: no new object.
  const uint32_t third = am.PlaySound(longClip);
  EXPECT_EQ(third, second + 1);
  EXPECT_EQ(am.ChannelCount(), 2u);
  // This is the channel the first sound used. Stopping by the stale id would silence the new clip
  // if ids were tied to channels.
  engine::AudioSource* reused = am.ChannelOf(third);
  am.StopSound(first);  // stale id: ignored
  EXPECT_TRUE(reused->isPlaying());
  EXPECT_TRUE(am.IsRegistered(third));
  am.StopSound(12345678);  // never handed out
  EXPECT_EQ(am.RegisteredCount(), 2u);
}

TEST_F(AudioManagerTest, EndedSoundsAreCollectedEveryFiveSecondsOfRealTimeEvenWhenFrozen) {
  AudioManager& am = AudioManager::Instance();
  // With scaled time frozen, both the clip's end and the collection below can come from real time
  // alone.
  Time::setTimeScale(0);
  const uint32_t blip = am.PlaySound(shortClip);
  const uint32_t looping = am.PlaySound(shortClip, 1, true);
  Seconds(1);
  EXPECT_FALSE(am.ChannelOf(blip)->isPlaying());
  EXPECT_TRUE(am.IsRegistered(blip));  // ended, not yet collected
  // 4.9 s have passed in all, just short of the five-second collection, though the clip ended at
  // 0.5 s.
  Seconds(3.9f);
  EXPECT_TRUE(am.IsRegistered(blip));
  // At 5.1 s the collection has run.
  Seconds(0.2f);
  EXPECT_FALSE(am.IsRegistered(blip));
  EXPECT_TRUE(am.IsRegistered(looping));  // a looping sound stays until stopped
  EXPECT_EQ(am.IdleCount(), 1u);
  // The collected channel serves the next sound; the old id stays dead.
  const uint32_t next = am.PlaySound(shortClip);
  EXPECT_EQ(am.ChannelCount(), 2u);
  am.StopSound(blip);
  EXPECT_TRUE(am.ChannelOf(next)->isPlaying());
}

TEST_F(AudioManagerTest, StopAllSoundLeavesTheMusicPlaying) {
  AudioManager& am = AudioManager::Instance();
  am.PlayMusic(longClip, true);
  am.PlaySound(longClip);
  const uint32_t last = am.PlaySound(longClip, 1, true);
  engine::AudioSource* lastChannel = am.ChannelOf(last);
  am.StopAllSound();
  // The music still plays while no sound is registered, so its source is not one of the counted
  // channels.
  EXPECT_EQ(am.RegisteredCount(), 0u);
  EXPECT_EQ(am.IdleCount(), 2u);
  EXPECT_TRUE(am.MusicSource()->isPlaying());
  // Last in, first out: the next sound takes the last channel returned.
  EXPECT_EQ(am.ChannelOf(am.PlaySound(shortClip)), lastChannel);
  EXPECT_EQ(am.ChannelCount(), 2u);
}

TEST_F(AudioManagerTest, PlayMusicWithTheSameClipAndLoopDoesNothingEvenAfterItEnded) {
  AudioManager& am = AudioManager::Instance();
  am.PlayMusic(shortClip, false);
  Seconds(1);
  EXPECT_FALSE(am.MusicSource()->isPlaying());
  // The request is compared by clip and loop flag, not by whether the source is playing, so a tune
  // that has ended is not restarted.
  am.PlayMusic(shortClip, false);
  EXPECT_FALSE(am.MusicSource()->isPlaying());
  am.PlayMusic(shortClip, true);  // another loop flag: plays
  EXPECT_TRUE(am.MusicSource()->isPlaying());
  // Stopping also clears the clip, so the same clip and flag count as a new request afterwards.
  am.StopMusic();
  EXPECT_FALSE(am.MusicSource()->clip);
  am.PlayMusic(shortClip, true);
  EXPECT_TRUE(am.MusicSource()->isPlaying());
}

TEST_F(AudioManagerTest, VolumeSettersClampStoreAndApplyToPlayingChannels) {
  AudioManager& am = AudioManager::Instance();
  const uint32_t id = am.PlaySound(longClip, 0.5f);
  // 2 is clamped to 1, and that value is assigned straight to the channel: it goes from 0.5 to 1.
  am.SetSoundVolume(2);
  EXPECT_FLOAT_EQ(am.SoundVolume(), 1);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(AudioManager::kSoundVolumeKey), 1);
  EXPECT_FLOAT_EQ(am.ChannelOf(id)->volume(), 1);  // the ratio is not kept
  am.PlayMusic(longClip, true);
  am.SetMusicVolume(-1);
  EXPECT_FLOAT_EQ(am.MusicSource()->volume(), 0);
  // The fallback of -1 differs from the clamped 0, so this passes only if 0 was really stored.
  EXPECT_FLOAT_EQ(Prefs::GetFloat(AudioManager::kMusicVolumeKey, -1), 0);
}

}  // namespace
