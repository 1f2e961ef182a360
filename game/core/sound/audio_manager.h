#pragma once
// The game's one sound service: one music channel and any number of sound-effect channels.
// Callers always supply the clip. A sound effect is known by the id PlaySound returns; ids count
// up from 0 for the whole process and are never handed out twice while one is still in use.
// Effect channels are pooled: a stopped sound, or an ended one once collected (every 5 s of real
// time, also while the game is frozen), frees its channel for the next sound, so channels are
// only made when more sounds play at once than ever before.
//
// The sound volume lives in the settings store under "SoundVolume"; the music volume is written
// back as 1 under "MusicVolume" at every start.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

class AudioManager : public engine::ComponentOf<AudioManager> {
 public:
  static constexpr const char* kTypeName = "AudioManager";
  static constexpr const char* kSoundVolumeKey = "SoundVolume";
  static constexpr const char* kMusicVolumeKey = "MusicVolume";
  using Clip = engine::ClipRef;

  // The shared instance; the first use builds "AudioManager" with its "Music" and "Sounds"
  // children and keeps it across scene loads.
  static AudioManager& Instance();
  static bool HasInstance() { return audioManager != nullptr; }

  // Plays the clip on the music channel, unless that clip with that loop flag is already set
  // there (even when it has finished): the music is then neither restarted nor resumed.
  void PlayMusic(const Clip& audioClip, bool loop);
  void StopMusic();
  uint32_t PlaySound(const Clip& audioClip, float volumeRatio = 1, bool loop = false);
  // An id that is not registered (never used, stopped, or collected) is ignored.
  void StopSound(uint32_t id);
  // Every sound effect; the music plays on.
  void StopAllSound();

  float SoundVolume() const { return soundVolume; }
  void SetSoundVolume(float value);
  float MusicVolume() const { return musicVolume; }
  void SetMusicVolume(float value);

  void Initialize();
  void Update() override;  // collects ended sounds every checkInterval seconds of real time
  void OnDestroy() override;

  // What the service holds (tests and diagnostics).
  size_t RegisteredCount() const { return soundsDictionary.size(); }
  size_t IdleCount() const { return idleSoundsList.size(); }
  size_t ChannelCount() const;
  bool IsRegistered(uint32_t id) const { return soundsDictionary.count(id) > 0; }
  engine::AudioSource* ChannelOf(uint32_t id) const;
  engine::AudioSource* MusicSource() const { return musicSource.Get(); }
  // The id the next PlaySound hands out (process-wide, never reset).
  static uint32_t NextSoundId() { return soundSeed; }

  static constexpr float checkInterval = 5;

 private:
  engine::AudioSource* TakeChannel(uint32_t id);
  void CollectEndedSounds();
  uint32_t NextFreeId();

  static inline AudioManager* audioManager = nullptr;
  static inline uint32_t soundSeed = 0;

  std::map<uint32_t, engine::Ref<engine::AudioSource>> soundsDictionary;
  std::vector<engine::Ref<engine::AudioSource>> idleSoundsList;
  engine::Transform* soundsTransform = nullptr;
  engine::Ref<engine::AudioSource> musicSource;
  float soundVolume = 1;
  float musicVolume = 1;
  double lastCheckTime = 0;
};
