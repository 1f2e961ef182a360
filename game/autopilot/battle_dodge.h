#pragma once
// The battle pilot's dodging: what is flying at the aircraft (stones, spears, arrows, bolts,
// rockets, birds and flyers) and the enemies it would ram is followed forward in time together
// with the places the aircraft can reach with each of the steering keys a player holds, and the
// keys the pilot wanted are changed only when they would fly into something. Reading the battle (ReadThreats) is kept apart
// from the choice (Choose), which is plain arithmetic and tested on its own.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

class StageManager;

namespace BattleDodge {

// The steering keys held (left wins over right and up over down, as on the keyboard).
struct Keys {
  bool left = false, right = false, up = false, down = false;
  bool operator==(const Keys&) const = default;
  // The unit direction these keys steer in (zero when none is held).
  engine::Vector2 Direction() const;
};

// Something that hurts when it comes within `reach` of the aircraft's position: a point, or for a
// standing body the upright line from its feet (`at`) up `height`.
struct Threat {
  engine::Vector2 at, velocity;  // units and units per second
  float gravity = 0;             // downward pull, units per second squared
  float reach = 0;
  float height = 0;
  engine::Vector2 At(float t) const { return {at.x + velocity.x * t, at.y + velocity.y * t - 0.5f * gravity * t * t}; }
  // How far `p` is from the threat at time `t`.
  float Distance(engine::Vector2 p, float t) const;
};

// Where the aircraft is and where it can go: it flies at `speed` in the direction of the keys on
// top of the camera's scroll, inside a window that scrolls along with the camera.
struct Flight {
  engine::Vector2 at;
  float speed = 0;
  engine::Vector2 scroll;   // the camera's velocity, units per second
  float back = 0, front = 0;  // the window's x bounds now
  float bottom = 0, top = 0;  // the lowest and highest the aircraft's position may go
  // Where the aircraft is after `t` seconds with `keys` held.
  engine::Vector2 After(const Keys& keys, float t) const;
};

// How far ahead the pilot looks, and the extra berth it keeps.
inline constexpr float kHorizon = 1.6f;
inline constexpr float kMargin = 2.0f;

// When the first threat would strike with `keys` held from now (kHorizon and beyond: none does),
// and the nearest any comes (negative inside a reach).
struct Outlook {
  float firstHit = kHorizon + 1;
  float clearance = 1e9f;
};
Outlook Foresee(const Flight& flight, const std::vector<Threat>& threats, const Keys& keys);

// The keys to hold: `wanted` when they stay clear of every threat, else the clear keys nearest to
// them in direction, else the ones that put the first strike off longest. On the band's edge
// none presses on into the ground or the roof.
Keys Choose(const Flight& flight, const std::vector<Threat>& threats, const Keys& wanted);

// Reads the battle's threats to the aircraft each frame. Flyers and birds carry no velocity a
// player could read other than by watching them move, so it keeps where each was last frame.
inline constexpr uint32_t kNoRam = UINT32_MAX;
class ThreatReader {
 public:
  // What flies at the aircraft now, and the enemies' bodies a ram would meet (but the one with
  // id `rammed`, which the pilot means to ram); `dt` is the frame's time (it turns the moves
  // into speeds).
  // (the list is kept for the next frame's read)
  const std::vector<Threat>& Read(const StageManager& battle, float planeRadius, float dt, uint32_t rammed);
  void Reset() { last_.clear(); }

 private:
  struct Seen {
    uint32_t key;
    engine::Vector2 at;
  };
  std::vector<Threat> out_;
  std::vector<Seen> seen_, last_;  // last_: last frame's places, by key
};

}  // namespace BattleDodge
