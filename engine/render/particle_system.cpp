/*
 * Runs an emission timer, moves the particles it produces and turns the live ones into draw items.
 * Update picks a clock and passes the step to Advance, which moves the timer, asks Emit for whole
 * particles, then ages, moves and removes the live ones. The playing_ and paused_ flags follow the
 * timer alone: Emit is where the simulation switch is tested, so with it off no particles are
 * added, yet the system still finishes on time.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/time/time.h"

namespace engine {

void ParticleSystem::VisitFields(FieldVisitor& v) {
  Renderable::VisitFields(v);
  v.Field("duration", duration);
  v.Field("loop", loop);
  v.Field("playOnAwake", playOnAwake);
  v.Field("startLifetime", startLifetime);
  v.Field("startSpeed", startSpeed);
  v.Field("startSize", startSize);
  v.Field("startRotation", startRotation);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
  v.Field("emissionRate", emissionRate);
  v.Field("burstCount", burstCount);
  v.Field("maxParticles", maxParticles);
  v.Field("spreadAngle", spreadAngle);
  v.Field("gravity", gravity);
  v.Field("useUnscaledTime", useUnscaledTime);
  v.Field("particleShape", particleShape);
}

template <class Fn>
void ParticleSystem::ForSystems(bool withChildren, Fn fn) {
  if (!withChildren || !gameObject()) {
    fn(*this);
    return;
  }
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& ps) {
    // A paused system only resumes: timer and carry stay as they were and the burst is not
    // repeated. paused_ is set only while playing_ is true, so playing_ needs no change here.
    if (ps.paused_) {
      ps.paused_ = false;
      return;
    }
    if (ps.playing_) return;
    ps.playing_ = true;
    ps.time_ = 0;
    ps.emitCarry_ = 0;
    ps.Emit(ps.burstCount);
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSystems(withChildren, [clear](ParticleSystem& ps) {
    ps.playing_ = ps.paused_ = false;
    if (clear) ps.particles_.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& ps) {
    if (ps.playing_) ps.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  playing_ = paused_ = false;
  particles_.clear();
}

void ParticleSystem::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Emit(int count) {
  if (!simulate_ || count <= 0 || !gameObject()) return;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  Vector3 origin = transform().position();
  // The 90 turns an angle measured from the x axis into one measured from up: unrotated, a spread
  // of 60 gives directions from 60 to 120 degrees.
  float up = 90 + transform().eulerAngles().z;
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    float a = (up + (unit(rng_) - 0.5f) * spreadAngle) * kDeg2Rad;
    float speed = startSpeed * (0.6f + 0.4f * unit(rng_));
    particles_.push_back({{origin.x, origin.y}, {std::cos(a) * speed, std::sin(a) * speed}, 0,
                          startLifetime * (0.7f + 0.3f * unit(rng_)), startSize * (0.7f + 0.3f * unit(rng_))});
  }
}

void ParticleSystem::Advance(float dt) {
  if (paused_ || dt <= 0) return;
  if (playing_) {
    float before = time_;
    time_ += dt;
    if (loop && duration > 0 && time_ >= duration) {
      // With duration 1, a step of 0.25 from 0.9 wraps 1.15 to 0.15. The burst comes once, however
      // many cycles the step covers.
      time_ = std::fmod(time_, duration);
      Emit(burstCount);
    }
    float emitUntil = loop ? time_ : std::min(time_, duration);
    // When looping, the start may be negative after a wrap (0.15 - 0.25), but the difference is
    // still the whole step. Otherwise both ends stop at duration, so 0.9 to 1.15 emits for 0.1
    // seconds.
    float emitFrom = loop ? time_ - dt : std::min(before, duration);
    emitCarry_ += std::max(0.0f, emitUntil - emitFrom) * emissionRate;
    // More than a full system's worth in one frame is a full system; this also keeps the count a
    // valid int whatever the rate or the frame time.
    if (!(emitCarry_ >= 0)) emitCarry_ = 0;
    emitCarry_ = std::min(emitCarry_, static_cast<float>(std::max(0, maxParticles)));
    int n = static_cast<int>(emitCarry_);
    // The fraction waits for later steps; at 20 per second and 60 steps per second, about every
    // third step emits one.
    emitCarry_ -= n;
    Emit(n);
    if (!loop && time_ >= duration + startLifetime) playing_ = false;
  }
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSystem::AppendDrawItems(DrawList& out) {
  if (particles_.empty()) return;
  for (const Particle& p : particles_) {
    float t = p.life > 0 ? p.age / p.life : 1;
    Color c = Tinted(Color::Lerp(startColor, endColor, t));
    Affine2 xf = Affine2::TRS(p.position, startRotation * kRad2Deg, {1, 1});
    // Centred on the origin, so the particle turns about its own middle.
    Rect box{-p.size * 0.5f, -p.size * 0.5f, p.size, p.size};
    if (particleSprite) out.AddSprite(xf, particleSprite.get(), box, c);
    else if (particleShape == ParticleShape::Square) out.AddRect(xf, box, c);
    else out.AddEllipse(xf, box, c);
  }
}

}  // namespace engine
