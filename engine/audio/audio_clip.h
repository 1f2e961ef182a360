#pragma once
// A sound: decoded samples (WAV or OGG) ready for the mixer, and the sound's length in seconds.
// The silent backend keeps only the length. Clips are assets: templates name them by resource
// path ("Sounds/UI/click" is content/Sounds/UI/click.wav or .ogg) once RegisterAudio has run.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/resources/asset.h"

namespace engine {

class AudioClip final : public Asset {
 public:
  ~AudioClip() override;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Decodes a WAV or OGG file through the current audio backend; nullptr (with a log line) when
  // the file is missing or cannot be decoded.
  static std::unique_ptr<AudioClip> Decode(const std::filesystem::path& file);
  // The same, owned by the caller's shared pointer (clips the code loads itself).
  static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file) { return Decode(file); }
  // A clip with a length and no samples (tests, and stand-ins for missing sounds).
  static std::shared_ptr<AudioClip> Silent(std::string name, float lengthSeconds);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  // The mixer's sample data, or nullptr for a silent clip.
  void* samples() const { return samples_; }

 private:
  friend struct ClipMaker;
  AudioClip(std::string name, float length, void* samples);
  std::string name_;
  float length_ = 0;
  void* samples_ = nullptr;  // a Mix_Chunk owned by the clip
};

// The clip of a source: a weak handle, as every asset field is (a template's clip stays in the
// resource cache), that also keeps a clip made in code alive while the source holds it.
class ClipRef {
 public:
  ClipRef() = default;
  ClipRef(std::nullptr_t) {}
  ClipRef(AudioClip* clip) : ref_(clip) {}
  ClipRef(const Ref<AudioClip>& clip) : ref_(clip) {}
  ClipRef(std::shared_ptr<AudioClip> owned) : ref_(owned.get()), owner_(std::move(owned)) {}

  AudioClip* Get() const { return ref_.Get(); }
  AudioClip* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const ClipRef& o) const { return Get() == o.Get(); }
  // The weak handle itself (the template field).
  Ref<AudioClip>& ref() { return ref_; }

 private:
  Ref<AudioClip> ref_;
  std::shared_ptr<AudioClip> owner_;
};

// Adds the sound loader to Resources and AudioSource to the component registry (app and tests
// call it once before loading content).
void RegisterAudio();

}  // namespace engine
