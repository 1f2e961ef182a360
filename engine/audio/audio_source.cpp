#include "engine/audio/audio_source.h"

#include <algorithm>

namespace engine {

AudioSource::AudioSource(const AudioSource& o)
    : ComponentOf(o), clip(o.clip), playOnAwake(o.playOnAwake), volume_(o.volume_), loop_(o.loop_) {}

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  Audio::SetVolume(voice_, volume_);
}

// A source that is off or removed plays nothing: its OnDisable / OnDestroy, which would stop
// the sound, has already run.
void AudioSource::Play() {
  Stop();
  if (!isActiveAndEnabled()) return;
  voice_ = Audio::Play(clip.Get(), volume_, loop_);
}

void AudioSource::Stop() {
  Audio::Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const { return Audio::IsPlaying(voice_); }

void AudioSource::PlayOneShot(const ClipRef& oneShot, float scale) {
  if (!isActiveAndEnabled()) return;
  Audio::Play(oneShot.Get(), volume_ * std::max(scale, 0.0f), false);
}

void AudioSource::VisitFields(FieldVisitor& v) {
  v.Field("m_Clip", clip.ref());
  v.Field("m_Volume", volume_);
  v.Field("m_Loop", loop_);
  v.Field("m_PlayOnAwake", playOnAwake);
}

void AudioSource::Awake() {
  if (playOnAwake && isActiveAndEnabled()) Play();
}

}  // namespace engine
