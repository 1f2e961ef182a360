#pragma once
// A simple particle emitter. Whether it is playing follows a timer, the same with or without a
// window: a non-looping system plays for `duration` and stays playing until the last particle
// it could have emitted has lived out `startLifetime`; a looping one plays until stopped.
// Particles themselves are only simulated (with their own random source, so the game's random
// draws never depend on whether a window is open) when simulation is switched on, as the
// window platform does.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/renderable.h"
#include "engine/render/sprite.h"

namespace engine {

enum class ParticleShape : uint8_t { Circle, Square };

class ParticleSystem : public ComponentOf<ParticleSystem, Renderable> {
 public:
  static constexpr const char* kTypeName = "ParticleSystem";

  float duration = 1;
  bool loop = false;
  bool playOnAwake = true;
  float startLifetime = 0.5f;
  float startSpeed = 10;
  float startSize = 1;
  float startRotation = 0;   // radians: how each particle is turned
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float emissionRate = 20;   // particles per second while emitting
  int burstCount = 0;        // particles at the start of each cycle
  int maxParticles = 100;
  float spreadAngle = 360;   // degrees around the object's up direction
  float gravity = 0;         // units per second squared, downwards
  bool useUnscaledTime = false;
  ParticleShape particleShape = ParticleShape::Circle;
  std::shared_ptr<Sprite> particleSprite;

  // Plays this system (and those on child objects); a playing system goes on as it is.
  void Play(bool withChildren = true);
  // Stops emitting; isPlaying turns false at once, live particles fade out unless cleared.
  void Stop(bool withChildren = true, bool clear = false);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  bool isEmitting() const { return playing_ && !paused_ && (loop || time_ < duration); }
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  static void SetSimulation(bool on) { simulate_ = on; }
  static bool simulation() { return simulate_; }

  // Moves the system on by dt seconds (the frame step calls it with its clock).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void AppendDrawItems(DrawList& out) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  struct Particle {
    Vector2 position, velocity;
    float age, life, size;
  };
  template <class Fn>
  void ForSystems(bool withChildren, Fn fn);
  void Emit(int count);

  std::vector<Particle> particles_;
  std::minstd_rand rng_{12345};
  float time_ = 0;
  float emitCarry_ = 0;
  bool playing_ = false, paused_ = false;
  static inline bool simulate_ = false;
};

}  // namespace engine
