#pragma once
// A sound: decoded samples (WAV or OGG) ready for the mixer, and the sound's length in seconds.
// The silent backend keeps only the length.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Decodes a WAV or OGG file through the current audio backend; nullptr (with a log line) when
  // the file is missing or cannot be decoded.
  static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);
  // A clip with a length and no samples (tests, and stand-ins for missing sounds).
  static std::shared_ptr<AudioClip> Silent(std::string name, float lengthSeconds);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  // The mixer's sample data, or nullptr for a silent clip.
  void* samples() const { return samples_; }

 private:
  friend class MixerBackend;
  friend class SilentBackend;
  AudioClip(std::string name, float length, void* samples);
  std::string name_;
  float length_ = 0;
  void* samples_ = nullptr;  // a Mix_Chunk owned by the clip
};

}  // namespace engine
