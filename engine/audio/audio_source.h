#pragma once
// A sound on a scene object: its clip, volume and loop flag, played and stopped by the game.
// A source stops when it is disabled or destroyed, and plays nothing while disabled or after.
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public ComponentOf<AudioSource, Behaviour> {
 public:
  static constexpr const char* kTypeName = "AudioSource";

  AudioSource() = default;
  // A copy shares the clip and does not play.
  AudioSource(const AudioSource& o);

  ClipRef clip;
  bool playOnAwake = false;

  float volume() const { return volume_; }
  void setVolume(float v);
  bool loop() const { return loop_; }
  // Takes effect on the next Play.
  void setLoop(bool on) { loop_ = on; }

  // Starts the clip from its beginning (a sound already playing restarts).
  void Play();
  void Stop();
  bool isPlaying() const;
  // Plays a clip once beside the source's own sound, at the source's volume times `scale`.
  void PlayOneShot(const ClipRef& oneShot, float scale = 1);

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  float volume_ = 1;
  bool loop_ = false;
  VoiceId voice_ = 0;
};

}  // namespace engine
