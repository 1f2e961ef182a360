/*
 * Turns an aim offset into a launch angle and speed: SolveLob draws the angle, has BallisticSpeed
 * fit a speed to it, bounds that speed and nudges the angle last, so the nudge scatters the throw
 * uncorrected.
 */
#include "game/units/projectiles/lob_solver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/random.h"

namespace {
constexpr float kRad = std::numbers::pi_v<float> / 180;
}

float BallisticSpeed(engine::Vector2 d, float degrees, float vmax) {
  const float a = degrees * kRad;
  const float k = std::cos(a) * (std::cos(a) * d.y - std::sin(a) * std::fabs(d.x));
  if (k == 0) return vmax;
  // The path y = x tan a - 100 x² / (2 v² cos² a) solved for v: d = (100, 0) at 45 degrees gives k
  // = -50 and a speed of 100.
  return std::sqrt(std::fabs(d.x * (d.x * -100.0f) / (2 * k)));
}

LobShot SolveLob(engine::Vector2 d, float facingX, const LobRules& rules) {
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // The unsigned angle between the facing and the aim; a zero aim counts as straight ahead.
  float base = 0;
  if (len > 0) base = std::acos(std::clamp(d.x * facingX / len, -1.0f, 1.0f)) / kRad;
  const float r = engine::Random::Range(rules.rMin, rules.rMax);
  LobShot shot;
  float a = 0;
  if (rules.aimsBelow && d.y < 0) {
    // Starts at -base, the straight line to the aim, and rises by the share r of 90 - base: base
    // 30 and r 0.2 give -18.
    a = r * 90 - base * (r + 1);
    if (a < -90) {
      shot.degrees = engine::Random::Range(-90.0f, base);
      shot.speed = rules.vmax;
      return shot;
    }
  } else {
    // A range of 0 counts as out of reach: the steepest throw.
    a = rules.range > 0 ? base + (90 - base) * r * (len / rules.range) : 91;
    if (a > 90) {
      shot.degrees = engine::Random::Range(base, 90.0f);
      shot.speed = rules.vmax;
      return shot;
    }
  }
  float v = std::min(BallisticSpeed(d, a, rules.vmax), rules.vmax);
  v = std::max(v, rules.minSpeedRate * rules.vmax);
  a += engine::Random::Range(rules.spreadMin, rules.spreadMax);
  shot.degrees = std::clamp(a, -90.0f, 90.0f);
  shot.speed = v;
  return shot;
}
