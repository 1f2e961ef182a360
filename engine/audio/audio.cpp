#include "engine/audio/audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/time/time.h"

namespace engine {

// ---- Clips ---------------------------------------------------------------------------------

AudioClip::AudioClip(std::string name, float length, void* samples)
    : name_(std::move(name)), length_(length), samples_(samples) {}

AudioClip::~AudioClip() {
  if (samples_) Mix_FreeChunk(static_cast<Mix_Chunk*>(samples_));  // also halts it where it plays
}

std::unique_ptr<AudioClip> AudioClip::Decode(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Error("AudioClip: no sound file " + file.string());
    return nullptr;
  }
  return Audio::Backend().Decode(file);
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float lengthSeconds) {
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::max(lengthSeconds, 0.0f), nullptr));
}

void RegisterAudio() {
  Resources::RegisterLoader({"sound", {".wav", ".ogg"}, [](const std::string&, const std::filesystem::path& file) {
                               return std::unique_ptr<Object>(AudioClip::Decode(file));
                             }});
  ComponentRegistry::Add<AudioSource>();
}

namespace {

float gMasterVolume = 1;

// Opens SDL2_mixer on the given driver (nullptr: the system's choice). The mixer decodes only
// while a device is open, so the silent backend opens the dummy device to read sounds.
bool OpenMixer(const char* driver) {
  if (driver && SDL_WasInit(SDL_INIT_AUDIO) == 0) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error(std::string("Audio: no audio subsystem: ") + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Error(std::string("Audio: the audio device did not open: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(32);
  return true;
}

void CloseMixer() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double BytesPerSecond() {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels)) return 0;
  return static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
}

std::string ClipName(const std::filesystem::path& file) { return file.stem().string(); }

// The mixer's own file opening leaks its file handle when the data is not a sound; the file is
// opened and closed here instead.
Mix_Chunk* LoadChunk(const std::filesystem::path& file) {
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!rw) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
  SDL_RWclose(rw);
  return chunk;
}

// A file decoded for the mixer, with its length as the mixer plays it; nullptr (logged) when it
// cannot be decoded.
Mix_Chunk* DecodeChunk(const std::filesystem::path& file, float& length) {
  Mix_Chunk* chunk = LoadChunk(file);
  if (!chunk) {
    Log::Error("AudioClip: cannot decode " + file.string() + ": " + Mix_GetError());
    return nullptr;
  }
  const double bps = BytesPerSecond();
  length = bps > 0 ? static_cast<float>(chunk->alen / bps) : 0;
  return chunk;
}

}  // namespace

// The backends make clips through this (the constructor is theirs alone).
struct ClipMaker {
  static std::unique_ptr<AudioClip> Make(std::string name, float length, void* samples) {
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), length, samples));
  }
};

namespace {

std::unique_ptr<AudioClip> Clip(std::string name, float length, void* samples) {
  return ClipMaker::Make(std::move(name), length, samples);
}

// A voice also keeps time itself: a silent clip (or the silent backend) "plays" for its length.
struct Voice {
  Ref<AudioClip> clip;
  float length = 0;
  double start = 0;
  float volume = 1;
  bool loop = false;
  int channel = -1;
  bool ClockPlaying() const { return clip && (loop || Time::unscaledTime() - start < length); }
};

class VoiceTable {
 public:
  VoiceId Add(Voice v) {
    Prune();
    VoiceId id = ++last_;
    if (id == 0) id = ++last_;
    voices_[id] = std::move(v);
    return id;
  }
  Voice* Find(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
  }
  const Voice* Find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
  }
  void Remove(VoiceId id) { voices_.erase(id); }
  void Clear() { voices_.clear(); }
  template <class F>
  void ForEach(F f) {
    for (auto& [id, v] : voices_) f(id, v);
  }
  void SetPlayingTest(std::function<bool(VoiceId, const Voice&)> test) { playing_ = std::move(test); }

 private:
  // Finished voices let go of their clips.
  void Prune() {
    if (voices_.size() < 64 || !playing_) return;
    std::erase_if(voices_, [&](const auto& kv) { return !playing_(kv.first, kv.second); });
  }
  std::unordered_map<VoiceId, Voice> voices_;
  std::function<bool(VoiceId, const Voice&)> playing_;
  VoiceId last_ = 0;
};

}  // namespace

class SilentBackend final : public AudioBackend {
 public:
  SilentBackend() {
    voices_.SetPlayingTest([](VoiceId, const Voice& v) { return v.ClockPlaying(); });
  }
  ~SilentBackend() override {
    if (decoderOpen_) CloseMixer();
  }
  bool IsSilent() const override { return true; }

  // Only the length is kept; each file is decoded once a run (battles load their sounds again
  // and again, and decoding was a sizeable share of a headless campaign).
  std::unique_ptr<AudioClip> Decode(const std::filesystem::path& file) override {
    const std::string key = file.string();
    if (auto known = lengths_.find(key); known != lengths_.end()) return Clip(ClipName(file), known->second, nullptr);
    std::unique_ptr<AudioClip> clip = DecodeLength(file);
    if (clip) lengths_.emplace(key, clip->length());
    return clip;
  }

  VoiceId Play(const AudioClip& clip, float volume, bool loop) override {
    return voices_.Add(Voice{const_cast<AudioClip*>(&clip), clip.length(), Time::unscaledTime(), volume, loop, -1});
  }
  void Stop(VoiceId id) override { voices_.Remove(id); }
  bool IsPlaying(VoiceId id) const override {
    const Voice* v = voices_.Find(id);
    return v && v->ClockPlaying();
  }
  void SetVolume(VoiceId id, float volume) override {
    if (Voice* v = voices_.Find(id)) v->volume = volume;
  }
  void StopAll() override { voices_.Clear(); }
  void SetMasterVolume(float) override {}

 private:
  std::unique_ptr<AudioClip> DecodeLength(const std::filesystem::path& file) {
    if (!triedDecoder_) {
      triedDecoder_ = true;
      decoderOpen_ = OpenMixer("dummy");
    }
    if (!decoderOpen_) return DecodeWavHeader(file);
    float length = 0;
    Mix_Chunk* chunk = DecodeChunk(file, length);
    if (!chunk) return nullptr;
    Mix_FreeChunk(chunk);  // nothing is heard
    return Clip(ClipName(file), length, nullptr);
  }

  // Without any audio device, WAV lengths still come from SDL's own reader.
  static std::unique_ptr<AudioClip> DecodeWavHeader(const std::filesystem::path& file) {
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wavFormat, &buffer, &bytes)) {
      Log::Error("AudioClip: cannot decode " + file.string() + " without an audio device: " + SDL_GetError());
      return nullptr;
    }
    SDL_FreeWAV(buffer);
    double bps = static_cast<double>(wavFormat.freq) * wavFormat.channels * (SDL_AUDIO_BITSIZE(wavFormat.format) / 8);
    return Clip(ClipName(file), bps > 0 ? static_cast<float>(bytes / bps) : 0, nullptr);
  }

  VoiceTable voices_;
  bool triedDecoder_ = false, decoderOpen_ = false;
  std::unordered_map<std::string, float> lengths_;  // by file path
};

class MixerBackend final : public AudioBackend {
 public:
  MixerBackend() {
    channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(-1)), 0);
    voices_.SetPlayingTest([this](VoiceId id, const Voice& v) { return Playing(id, v); });
  }
  ~MixerBackend() override {
    voices_.Clear();
    CloseMixer();
  }
  bool IsSilent() const override { return false; }

  std::unique_ptr<AudioClip> Decode(const std::filesystem::path& file) override {
    float length = 0;
    Mix_Chunk* chunk = DecodeChunk(file, length);
    return chunk ? Clip(ClipName(file), length, chunk) : nullptr;
  }

  VoiceId Play(const AudioClip& clip, float volume, bool loop) override {
    Voice v{const_cast<AudioClip*>(&clip), clip.length(), Time::unscaledTime(), volume, loop, -1};
    if (clip.samples()) {
      v.channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip.samples()), loop ? -1 : 0);
      if (v.channel < 0) return 0;  // every channel busy: the sound is dropped
      Mix_Volume(v.channel, ToMixer(volume));
    }
    VoiceId id = voices_.Add(std::move(v));
    if (Voice* added = voices_.Find(id); added && added->channel >= 0) {
      if (static_cast<size_t>(added->channel) >= channelVoice_.size()) channelVoice_.resize(added->channel + 1, 0);
      channelVoice_[added->channel] = id;
    }
    return id;
  }
  void Stop(VoiceId id) override {
    Voice* v = voices_.Find(id);
    if (!v) return;
    if (Owns(id, *v)) Mix_HaltChannel(v->channel);
    voices_.Remove(id);
  }
  bool IsPlaying(VoiceId id) const override {
    const Voice* v = voices_.Find(id);
    return v && Playing(id, *v);
  }
  void SetVolume(VoiceId id, float volume) override {
    Voice* v = voices_.Find(id);
    if (!v) return;
    v->volume = volume;
    if (Owns(id, *v)) Mix_Volume(v->channel, ToMixer(volume));
  }
  void StopAll() override {
    Mix_HaltChannel(-1);
    voices_.Clear();
  }
  void SetMasterVolume(float) override {
    voices_.ForEach([&](VoiceId id, Voice& v) {
      if (Owns(id, v)) Mix_Volume(v.channel, ToMixer(v.volume));
    });
  }

 private:
  static int ToMixer(float volume) {
    return static_cast<int>(std::clamp(volume * gMasterVolume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
  }
  // Channels are shared: a voice owns its channel only until another sound takes it.
  bool Owns(VoiceId id, const Voice& v) const {
    return v.channel >= 0 && static_cast<size_t>(v.channel) < channelVoice_.size() && channelVoice_[v.channel] == id;
  }
  bool Playing(VoiceId id, const Voice& v) const {
    if (v.channel < 0) return v.ClockPlaying();
    return v.clip && Owns(id, v) && Mix_Playing(v.channel);
  }

  VoiceTable voices_;
  std::vector<VoiceId> channelVoice_;
};

// ---- Service -------------------------------------------------------------------------------

namespace {
// Never destroyed: scenes still held by other statics unload at exit after this file's statics
// would be gone, and their sound sources stop their voices then (Shutdown closes the device).
std::unique_ptr<AudioBackend>& Current() {
  static auto* backend = new std::unique_ptr<AudioBackend>();
  return *backend;
}
}  // namespace

void Audio::UseSilent() {
  Current().reset();
  Current() = std::make_unique<SilentBackend>();
}

bool Audio::UseMixer() {
  Current().reset();  // the silent backend's decoder device closes first
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!OpenMixer(nullptr)) {
    Log::Error("Audio: playing without sound");
    Current() = std::make_unique<SilentBackend>();
    return false;
  }
  Current() = std::make_unique<MixerBackend>();
  Log::Info(std::string("Audio: sound on ") + SDL_GetCurrentAudioDriver());
  return true;
}

AudioBackend& Audio::Backend() {
  if (!Current()) Current() = std::make_unique<SilentBackend>();
  return *Current();
}

void Audio::Shutdown() { UseSilent(); }

VoiceId Audio::Play(const AudioClip* clip, float volume, bool loop) {
  if (!clip || !clip->IsAlive()) return 0;
  return Backend().Play(*clip, std::clamp(volume, 0.0f, 1.0f), loop);
}
void Audio::Stop(VoiceId voice) {
  if (voice) Backend().Stop(voice);
}
bool Audio::IsPlaying(VoiceId voice) { return voice && Backend().IsPlaying(voice); }
void Audio::SetVolume(VoiceId voice, float volume) {
  if (voice) Backend().SetVolume(voice, std::clamp(volume, 0.0f, 1.0f));
}
void Audio::StopAll() { Backend().StopAll(); }
float Audio::MasterVolume() { return gMasterVolume; }
void Audio::SetMasterVolume(float volume) {
  gMasterVolume = std::clamp(volume, 0.0f, 1.0f);
  Backend().SetMasterVolume(gMasterVolume);
}

}  // namespace engine
