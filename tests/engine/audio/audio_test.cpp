/*
 * Tests audio sources and clips, mostly on the silent backend, which keeps time without a sound
 * device. The fixture selects that backend before each test, and Source builds a speaker whose
 * sound advances as Frames steps the scene by 0.125 seconds. Clips come from made-up silence, a
 * WAV written on the spot, game content or the resource cache. The last test switches to the mixer
 * and back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "tests/support/scene_fixture.h"

using namespace engine;

namespace {

class AudioTest : public test_support::SceneFixture {
 protected:
  AudioTest() : SceneFixture("Audio") {}
  void SetUp() override {
    SceneFixture::SetUp();
    Audio::UseSilent();
  }
  AudioSource* Source(std::shared_ptr<AudioClip> clip, bool loop) {
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->setLoop(loop);
    return s;
  }
};

// A mono 16-bit WAV of `seconds` of silence.
std::filesystem::path WriteWav(const std::string& name, int rate, float seconds) {
  auto path = std::filesystem::temp_directory_path() / name;
  // Two bytes per sample: 22050 Hz for 0.5 seconds gives 11025 samples and 22050 bytes.
  const uint32_t samples = static_cast<uint32_t>(rate * seconds), bytes = samples * 2;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size leaves out its own 8 byte header, hence 36 + bytes for a file of 44 + bytes. The
  // integers go out in the machine's byte order, and WAV wants little-endian.
  f.write("RIFF", 4); u32(36 + bytes); f.write("WAVEfmt ", 8);
  u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  f.write("data", 4); u32(bytes);
  std::vector<char> zeros(bytes, 0);
  f.write(zeros.data(), bytes);
  return path;
}

TEST_F(AudioTest, SourceStopsPlayingWhenItsClipEndsAndLoopKeepsItPlaying) {
  AudioSource* once = Source(AudioClip::Silent("hit", 0.5f), false);
  AudioSource* looped = Source(AudioClip::Silent("engine", 0.5f), true);
  once->Play();
  looped->Play();
  // 3 x 0.125 = 0.375 seconds, still short of the 0.5 second clip; the fourth frame below reaches
  // its end.
  Frames(3);
  EXPECT_TRUE(once->isPlaying());
  Time::setTimeScale(0);  // sounds run on real time, also while the game is frozen
  Frames(1);
  EXPECT_FALSE(once->isPlaying());
  // 2.5 more seconds are five lengths of the clip, so only looping can keep it playing.
  Frames(20);
  EXPECT_TRUE(looped->isPlaying());
  looped->Stop();
  EXPECT_FALSE(looped->isPlaying());
  once->Play();  // plays again from the start
  EXPECT_TRUE(once->isPlaying());
}

TEST_F(AudioTest, DisablingOrDestroyingASourceStopsIt) {
  AudioSource* a = Source(AudioClip::Silent("a", 5), true);
  AudioSource* b = Source(AudioClip::Silent("b", 5), true);
  Frames(1);
  a->Play();
  b->Play();
  a->gameObject()->SetActive(false);
  Destroy(b->gameObject());
  Frames(1);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  // 0 is what Audio::Play returns when there is no clip, so it must not count as a playing voice.
  EXPECT_FALSE(Audio::IsPlaying(0));

  // Game code that still holds a removed unit's source cannot start a sound nothing would stop.
  b->Play();
  b->PlayOneShot(AudioClip::Silent("late", 5));
  a->Play();  // nor can a source on an inactive object
  EXPECT_FALSE(b->isPlaying());
  EXPECT_FALSE(a->isPlaying());
  a->gameObject()->SetActive(true);
  // Being refused while inactive leaves no lasting mark: the same source plays once its object is
  // active again.
  a->Play();
  EXPECT_TRUE(a->isPlaying());
}

TEST_F(AudioTest, NoClipPlaysNothing) {
  AudioSource* s = Source(nullptr, false);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Audio::Play(nullptr), 0u);
}

TEST_F(AudioTest, WavClipsKnowTheirLength) {
  auto clip = AudioClip::LoadFile(WriteWav("audio_test_half.wav", 22050, 0.5f));
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  EXPECT_EQ(clip->name(), "audio_test_half");
  auto click = AudioClip::LoadFile(std::filesystem::path(GAME_CONTENT_DIR) / "Sounds/UI/click.wav");
  ASSERT_NE(click, nullptr);
  EXPECT_GT(click->length(), 0);
}

TEST_F(AudioTest, MissingOrDamagedFilesGiveNoClipAndALogLine) {
  Log::Capture capture;
  Log::SetEchoToStderr(false);
  EXPECT_EQ(AudioClip::LoadFile("/nonexistent/sound.wav"), nullptr);
  auto junk = std::filesystem::temp_directory_path() / "audio_test_junk.ogg";
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // LoadFile opens it.
  std::ofstream(junk) << "not a sound";
  EXPECT_EQ(AudioClip::LoadFile(junk), nullptr);
  Log::SetEchoToStderr(true);
  // Exactly one line for each failed load, the missing file and the junk one.
  EXPECT_EQ(capture.Count("AudioClip"), 2u);
}

}  // namespace

namespace {

TEST_F(AudioTest, ClipsLoadByResourcePathAndAFreedClipStopsItsVoices) {
  RegisterAudio();
  Ref<AudioClip> click = Resources::Load<AudioClip>("Sounds/UI/click");
  ASSERT_TRUE(click);
  EXPECT_GT(click->length(), 0);
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/UI/click").Get(), click.Get());  // cached, shared

  AudioSource* s = Source(nullptr, true);
  s->clip = click;
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // Unloading frees the clip although the source and the local handle still refer to it: a Ref
  // turns false and does not keep its asset alive. The voice must be stopped by then, with no
  // frame in between.
  Resources::UnloadAll();
  EXPECT_FALSE(click);
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace

namespace {

TEST_F(AudioTest, MixerBackendPlaysAndStopsOnTheDummyDevice) {
  // Set before UseMixer, because SDL reads the driver name when it starts its audio.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!Audio::UseMixer()) GTEST_SKIP() << "no audio device, not even the dummy one";
  EXPECT_FALSE(Audio::IsSilent());
  auto clip = AudioClip::LoadFile(std::filesystem::path(GAME_CONTENT_DIR) / "Sounds/Music/menu.wav");
  ASSERT_NE(clip, nullptr);
  ASSERT_NE(clip->samples(), nullptr);
  AudioSource* s = Source(clip, true);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  s->setVolume(0.5f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  // A silent clip on the mixer keeps time like the silent backend.
  AudioSource* quiet = Source(AudioClip::Silent("gap", 0.25f), false);
  quiet->Play();
  EXPECT_TRUE(quiet->isPlaying());
  // Two frames are exactly the clip's 0.25 seconds.
  Frames(2);
  EXPECT_FALSE(quiet->isPlaying());
  Audio::UseSilent();
}

}  // namespace
