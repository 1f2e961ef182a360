#pragma once
// The lobbed throw of the archer, the ogre warrior's batted stone and the javelin troll: a launch
// angle above the facing direction that grows with the distance (a random share r of the way to
// straight up), the speed that carries a body launched at that angle under gravity 100 through
// the aim point, capped at the thrower's strength, and a random nudge of the angle.
#include "engine/core/math.h"

struct LobRules {
  float rMin = 0.2f, rMax = 0.3f;       // the random share of the lob
  float range = 1;                      // the distance at which the share is taken in full
  float vmax = 1;                       // the strongest throw
  float minSpeedRate = 0;               // the weakest throw, as a share of vmax (the archer's 0.2)
  float spreadMin = -5, spreadMax = 10; // the nudge of the angle (degrees) after a ballistic solve
  bool aimsBelow = true;                // a target below the hand gets the downward rule
};

struct LobShot {
  float degrees = 0;  // above the facing direction, within [-90, 90]
  float speed = 0;
};

// d: from the release point to the aim point (x, y); facingX: +1 or -1.
LobShot SolveLob(engine::Vector2 d, float facingX, const LobRules& rules);

// The speed at which a body launched at `degrees` under gravity 100 passes through d; vmax when
// the angle cannot reach it.
float BallisticSpeed(engine::Vector2 d, float degrees, float vmax);
