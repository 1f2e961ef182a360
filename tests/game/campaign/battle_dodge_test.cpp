// The battle pilot's dodge: the keys it holds against what flies at the aircraft.
#include <gtest/gtest.h>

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

}  // namespace
