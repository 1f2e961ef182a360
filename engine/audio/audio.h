#pragma once
// The audio output. Two backends: the SDL2_mixer one for the window, and a silent one for tests
// and headless runs that plays nothing but keeps time, so a sound "plays" for exactly its length
// of unscaled game time. Without a choice the silent backend is used.
#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {

class AudioClip;

// A playing sound; 0 is none.
using VoiceId = uint32_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual bool IsSilent() const = 0;
  virtual std::unique_ptr<AudioClip> Decode(const std::filesystem::path& file) = 0;
  virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void StopAll() = 0;
  // Every voice's volume is multiplied by this.
  virtual void SetMasterVolume(float volume) = 0;
};

class Audio {
 public:
  // The silent backend (the default).
  static void UseSilent();
  // The SDL2_mixer backend on the system's audio device; false (and silent) when none opens.
  static bool UseMixer();
  static AudioBackend& Backend();
  static bool IsSilent() { return Backend().IsSilent(); }
  // Closes the device (at quit); the silent backend takes over.
  static void Shutdown();

  // Plays a clip (nullptr plays nothing and gives 0). Volume 0..1, times the master volume.
  // A voice ends early when its clip is freed.
  static VoiceId Play(const AudioClip* clip, float volume = 1, bool loop = false);
  static void Stop(VoiceId voice);
  static bool IsPlaying(VoiceId voice);
  static void SetVolume(VoiceId voice, float volume);
  static void StopAll();

  static float MasterVolume();
  static void SetMasterVolume(float volume);
};

}  // namespace engine
