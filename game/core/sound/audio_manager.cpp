/*
 * Music plays on one fixed source, while sound effects share a pool: PlaySound takes an idle
 * source or makes one and registers it under an id, and StopSound, StopAllSound or the timed check
 * in Update hand it back to idleSoundsList. Both volumes are held between 0 and 1 and go to the
 * settings store when set. Sources are kept as Refs, and one that reads as null is dropped instead
 * of being reused.
 */
#include "game/core/sound/audio_manager.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "game/core/helper.h"

using engine::AudioSource;
using engine::GameObject;
using engine::Prefs;

AudioManager& AudioManager::Instance() {
  if (audioManager) return *audioManager;
  GameObject* root = GameObject::Create("AudioManager");
  audioManager = root->AddComponent<AudioManager>();
  GameObject* music = GameObject::Create("Music", root);
  audioManager->musicSource = music->AddComponent<AudioSource>();
  GameObject* sounds = GameObject::Create("Sounds", root);
  audioManager->soundsTransform = &sounds->transform();
  // Comes after the children are wired up, and marks the root to outlive scene loads.
  audioManager->Initialize();
  return *audioManager;
}

void AudioManager::Initialize() {
  if (Prefs::HasKey(kSoundVolumeKey)) {
    // The setter clamps; a damaged store must not make sounds louder than full volume either.
    soundVolume = std::clamp(Prefs::GetFloat(kSoundVolumeKey, 1), 0.0f, 1.0f);
  } else {
    Prefs::SetFloat(kSoundVolumeKey, 1);
    soundVolume = 1;
  }
  // Music starts at full volume; a store that already says so is left alone (every write is a
  // synced commit, a stall of several milliseconds in the frame that first plays music).
  if (!Prefs::HasKey(kMusicVolumeKey) || Prefs::GetFloat(kMusicVolumeKey, 0) != 1) Prefs::SetFloat(kMusicVolumeKey, 1);
  musicVolume = 1;
  // Counting from now puts the first collection a full checkInterval after start, not in the first
  // frame.
  lastCheckTime = engine::Time::realtimeSinceStartup();
  engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void AudioManager::OnDestroy() {
  // Only the registered instance clears the pointer; the next Instance() call then builds a new
  // one, while soundSeed counts on.
  if (audioManager == this) audioManager = nullptr;
}

void AudioManager::PlayMusic(const Clip& audioClip, bool loop) {
  AudioSource* music = musicSource.Get();
  if (!music) return;
  // StopMusic clears the clip, so the same music can be started again after it despite this check.
  if (music->clip == audioClip && music->loop() == loop) return;
  music->Stop();
  music->clip = audioClip;
  music->setLoop(loop);
  music->setVolume(musicVolume);
  music->Play();
}

void AudioManager::StopMusic() {
  if (AudioSource* music = musicSource.Get()) {
    music->Stop();
    music->clip = nullptr;
  }
}

uint32_t AudioManager::NextFreeId() {
  // After 2^32 sounds the counter wraps; skip ids still held by long (looping) sounds.
  uint32_t id = soundSeed++;
  while (soundsDictionary.count(id)) id = soundSeed++;
  return id;
}

AudioSource* AudioManager::TakeChannel(uint32_t id) {
  // Takes from the back of the list, discarding entries whose source is gone, until a usable one
  // turns up. The id only names a newly made object; a reused channel keeps its old name.
  while (!idleSoundsList.empty()) {
    AudioSource* channel = idleSoundsList.back().Get();
    Helper::SwapRemoveAt(idleSoundsList, static_cast<int>(idleSoundsList.size()) - 1);
    if (channel) return channel;
  }
  GameObject* parent = soundsTransform ? soundsTransform->gameObject() : gameObject();
  GameObject* go = GameObject::Create("sound" + std::to_string(id), parent);
  return go->AddComponent<AudioSource>();
}

uint32_t AudioManager::PlaySound(const Clip& audioClip, float volumeRatio, bool loop) {
  const uint32_t id = NextFreeId();
  AudioSource* channel = TakeChannel(id);
  // A pooled channel still carries the settings of its last sound, so clip, volume and loop are
  // all set before Play. With soundVolume 0.5 and volumeRatio 0.8 it plays at 0.4.
  channel->clip = audioClip;
  channel->setVolume(soundVolume * volumeRatio);
  channel->setLoop(loop);
  channel->Play();
  soundsDictionary[id] = channel;
  return id;
}

void AudioManager::StopSound(uint32_t id) {
  auto it = soundsDictionary.find(id);
  if (it == soundsDictionary.end()) return;
  if (AudioSource* channel = it->second.Get()) {
    channel->Stop();
    channel->clip = nullptr;
    idleSoundsList.push_back(channel);
  }
  soundsDictionary.erase(it);
}

void AudioManager::StopAllSound() {
  for (auto& [id, ref] : soundsDictionary) {
    if (AudioSource* channel = ref.Get()) {
      channel->Stop();
      idleSoundsList.push_back(channel);
    }
  }
  // Cleared in one go after the walk, because erasing inside the loop would invalidate its
  // iterator.
  soundsDictionary.clear();
}

void AudioManager::Update() {
  const double now = engine::Time::realtimeSinceStartup();
  // With the last check at 12.0 s, a frame at 16.9 s returns here and one at 17.0 s collects.
  if (now - lastCheckTime < checkInterval) return;
  lastCheckTime = now;
  CollectEndedSounds();
}

void AudioManager::CollectEndedSounds() {
  // Ids are gathered first and erased in a second pass, so the map does not change while it is
  // walked.
  std::vector<uint32_t> ended;
  for (auto& [id, ref] : soundsDictionary) {
    AudioSource* channel = ref.Get();
    if (!channel || !channel->isPlaying()) ended.push_back(id);
  }
  for (uint32_t id : ended) {
    if (AudioSource* channel = soundsDictionary[id].Get()) idleSoundsList.push_back(channel);
    soundsDictionary.erase(id);
  }
}

void AudioManager::SetSoundVolume(float value) {
  // Clamped before saving, so the store gets a value in range.
  soundVolume = std::clamp(value, 0.0f, 1.0f);
  Prefs::SetFloat(kSoundVolumeKey, soundVolume);
  for (auto& [id, ref] : soundsDictionary)
    if (AudioSource* channel = ref.Get(); channel && channel->isPlaying()) channel->setVolume(soundVolume);
}

void AudioManager::SetMusicVolume(float value) {
  musicVolume = std::clamp(value, 0.0f, 1.0f);
  Prefs::SetFloat(kMusicVolumeKey, musicVolume);
  // Silent music needs nothing here: PlayMusic applies musicVolume when it next starts a clip.
  if (AudioSource* music = musicSource.Get(); music && music->isPlaying()) music->setVolume(musicVolume);
}

// Counts playing and idle channels alike, as both stay children of "Sounds".
size_t AudioManager::ChannelCount() const { return soundsTransform ? soundsTransform->childCount() : 0; }

AudioSource* AudioManager::ChannelOf(uint32_t id) const {
  auto it = soundsDictionary.find(id);
  return it == soundsDictionary.end() ? nullptr : it->second.Get();
}
