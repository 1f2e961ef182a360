// The battle pilot's dodge: the keys it holds against what flies at the aircraft.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "game/autopilot/battle_dodge.h"

namespace {

using BattleDodge::Choose;
using BattleDodge::Flight;
using BattleDodge::Foresee;
using BattleDodge::Keys;
using BattleDodge::Threat;

constexpr Keys kNone{};
constexpr Keys kUp{false, false, true, false};
constexpr Keys kDown{false, false, false, true};
constexpr Keys kRight{false, true, false, false};

// The aircraft in the middle of a still view, free to go 70 units a second anywhere in it.
Flight Middle() {
  Flight f;
  f.at = {0, 0};
  f.speed = 70;
  f.back = -74;
  f.front = 74;
  f.bottom = -20;
  f.top = 40;
  return f;
}

// A batted stone from 100 units ahead and 20 below, lobbed to pass through `aim` after 0.8 s.
Threat StoneAt(engine::Vector2 aim) {
  constexpr float t = 0.8f, g = 100;
  const engine::Vector2 from{100, -20};
  return {from, {(aim.x - from.x) / t, (aim.y - from.y + 0.5f * g * t * t) / t}, g, 7};
}

TEST(BattleDodge, TheWantedKeysStandWhenNothingIsInTheirWay) {
  const Flight f = Middle();
  // A stone aimed well above the aircraft, and a soldier standing far below.
  const std::vector<Threat> threats{StoneAt({0, 35}), {{0, -60}, {}, 0, 12, 18}};
  for (const Keys& wanted : {kNone, kRight, kDown}) EXPECT_EQ(Choose(f, threats, wanted), wanted);
  EXPECT_EQ(Choose(f, {}, kUp), kUp);
}

// Each case: what flies at the aircraft, where it is and what the pilot wanted; the keys chosen
// must fly clear of all of it within the look-ahead.
TEST(BattleDodge, KeysThatWouldMeetAThreatAreTradedForClearOnes) {
  struct Case {
    const char* name;
    Flight flight;
    std::vector<Threat> threats;
    Keys wanted;
  };
  Flight atTop = Middle();
  atTop.at = {0, 40};
  atTop.top = 40;
  Flight cornered = Middle();
  cornered.at = {-74, -20};
  const Case cases[] = {
      {"a stone lobbed at a hovering aircraft", Middle(), {StoneAt({0, 0})}, kNone},
      {"a stone where the climb ends, at the top", Middle(), {StoneAt({0, 40})}, kUp},
      {"an arrow falling from above", Middle(), {{{20, 30}, {-40, -20}, 100, 8}}, kNone},
      {"a bird flying straight at it", Middle(), {{{80, 0}, {-90, 0}, 0, 10}}, kRight},
      {"a stone at the top of the window", atTop, {StoneAt({0, 40})}, kNone},
      {"a stone into the lowest back corner", cornered, {StoneAt({-74, -20})}, kNone},
      {"a descent onto a soldier's head", Middle(), {{{0, -40}, {}, 0, 12, 25}}, kDown},
      {"a volley of stones", Middle(), {StoneAt({0, 0}), StoneAt({0, 15}), StoneAt({-15, -10})}, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_LE(Foresee(c.flight, c.threats, c.wanted).firstHit, BattleDodge::kHorizon) << "the case needs a dodge";
    const Keys chosen = Choose(c.flight, c.threats, c.wanted);
    EXPECT_GT(Foresee(c.flight, c.threats, chosen).firstHit, BattleDodge::kHorizon);
  }
}

// On the band's lowest edge the ground is a frame away: a dodge there never presses down (the
// touch would bounce the aircraft out of the player's hands), however near down the wanted keys.
TEST(BattleDodge, OnTheGroundsEdgeADodgeNeverPressesDown) {
  Flight low = Middle();
  low.at = {0, -20};
  const Keys leftDown{true, false, false, true};
  const std::vector<Threat> threats{StoneAt({0, -20})};
  const Keys chosen = Choose(low, threats, leftDown);
  EXPECT_FALSE(chosen.down);
  EXPECT_GT(Foresee(low, threats, chosen).firstHit, BattleDodge::kHorizon);
}

// The window scrolls with the camera and holds the aircraft inside it, as the stick does.
TEST(BattleDodge, TheFlightStaysInTheScrollingWindowAndTheBand) {
  Flight f = Middle();
  f.scroll = {10, 0};
  const engine::Vector2 right = f.After(kRight, 2);
  EXPECT_FLOAT_EQ(right.x, 74 + 20);  // the front edge, moved on by the scroll
  EXPECT_FLOAT_EQ(f.After(kUp, 1).y, 40);
  EXPECT_FLOAT_EQ(f.After(kDown, 1).y, -20);
  EXPECT_FLOAT_EQ(f.After(kNone, 0.5f).x, 5);
}

// The plain look the dodge must choose as: every choice followed over the whole horizon, step
// by step, threat by threat.
namespace plain {
constexpr float kStep = 1.0f / 40;

BattleDodge::Outlook Foresee(const Flight& flight, const std::vector<Threat>& threats, const Keys& keys) {
  BattleDodge::Outlook out;
  for (float t = kStep; t <= BattleDodge::kHorizon + 1e-4f; t += kStep) {
    const engine::Vector2 p = flight.After(keys, t);
    for (const Threat& th : threats) {
      const float g = th.Distance(p, t) - th.reach;
      out.clearance = std::min(out.clearance, g);
      if (g < BattleDodge::kMargin && t < out.firstHit) out.firstHit = t;
    }
  }
  return out;
}

float Length(engine::Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Keys Choose(const Flight& flight, const std::vector<Threat>& all, Keys wanted) {
  constexpr float kEdge = 0.5f, kHorizon = BattleDodge::kHorizon;
  const bool onGround = flight.at.y <= flight.bottom + kEdge, onRoof = flight.at.y >= flight.top - kEdge;
  if (onGround) wanted.down = false;
  if (onRoof) wanted.up = false;
  std::vector<Threat> threats;
  const float own = (flight.speed + Length(flight.scroll)) * kHorizon;
  for (const Threat& th : all)
    if (th.Distance(flight.at, 0) <= own + Length(th.velocity) * kHorizon + 0.5f * th.gravity * kHorizon * kHorizon +
                                         th.reach + BattleDodge::kMargin)
      threats.push_back(th);
  if (threats.empty() || plain::Foresee(flight, threats, wanted).firstHit > kHorizon) return wanted;
  const engine::Vector2 w = wanted.Direction();
  Keys best = wanted;
  bool bestClear = false;
  float bestTurn = 1e9f, bestHit = -1, bestGap = -1e9f;
  // (none, then round from right through up, left and down)
  constexpr int kWays[9][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  for (const auto& [h, v] : kWays) {
    const Keys k{h < 0, h > 0, v > 0, v < 0};
    if ((k.down && onGround) || (k.up && onRoof)) continue;
    const BattleDodge::Outlook o = plain::Foresee(flight, threats, k);
    const engine::Vector2 u = k.Direction();
    const float turn = Length(u) == 0 && Length(w) == 0 ? 0 : Length(u) == 0 || Length(w) == 0 ? 1 : 1 - (u.x * w.x + u.y * w.y);
    const bool clear = o.firstHit > kHorizon;
    bool better;
    if (clear != bestClear) better = clear;
    else if (clear) better = turn < bestTurn - 1e-4f || (turn < bestTurn + 1e-4f && o.clearance > bestGap);
    else better = o.firstHit > bestHit + 1e-4f || (o.firstHit > bestHit - 1e-4f && o.clearance > bestGap);
    if (!better) continue;
    best = k;
    bestClear = clear;
    bestTurn = turn;
    bestHit = o.firstHit;
    bestGap = o.clearance;
  }
  return best;
}
}  // namespace plain

// Busy skies, seeded: stones, arrows and bolts aimed near where the aircraft will be, bodies
// standing about, the aircraft anywhere in its window (its edges too) and wanting any keys.
// The dodge must see each the way the plain look does and choose the very same keys.
TEST(BattleDodge, ChoosesAsThePlainLookOverEveryChoiceWould) {
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto chance = [&](float p) { return uniform(0, 1) < p; };
  int dodged = 0;
  for (int scene = 0; scene < 3000; ++scene) {
    Flight f = Middle();
    f.scroll = {chance(0.5f) ? uniform(0, 20) : 0, 0};
    f.at = {uniform(f.back, f.front), chance(0.2f) ? (chance(0.5f) ? f.bottom : f.top) : uniform(f.bottom, f.top)};
    std::vector<Threat> threats;
    const int count = static_cast<int>(uniform(0, 22));
    for (int i = 0; i < count; ++i) {
      const engine::Vector2 from{uniform(-120, 160), uniform(-60, 80)};
      if (chance(0.3f)) {  // a body, standing or flying along
        threats.push_back({from, {chance(0.5f) ? uniform(-60, 20) : 0, 0}, 0, uniform(6, 14), chance(0.5f) ? uniform(5, 25) : 0});
        continue;
      }
      const float t = uniform(0.2f, 1.6f), g = chance(0.7f) ? 100.0f : 0.0f;
      const engine::Vector2 aim{f.at.x + uniform(-25, 25), f.at.y + uniform(-25, 25)};
      threats.push_back({from, {(aim.x - from.x) / t, (aim.y - from.y + 0.5f * g * t * t) / t}, g, uniform(5, 10)});
    }
    const Keys wanted{chance(0.3f), chance(0.3f), chance(0.3f), chance(0.3f)};
    const Keys chosen = Choose(f, threats, wanted);
    EXPECT_EQ(chosen, plain::Choose(f, threats, wanted)) << "scene " << scene;
    dodged += !(chosen == plain::Choose(f, {}, wanted));
    const BattleDodge::Outlook seen = Foresee(f, threats, wanted), plainly = plain::Foresee(f, threats, wanted);
    EXPECT_EQ(seen.firstHit, plainly.firstHit) << "scene " << scene;
    EXPECT_EQ(seen.clearance, plainly.clearance) << "scene " << scene;
  }
  EXPECT_GT(dodged, 500) << "the scenes should call for many dodges";
}

}  // namespace
