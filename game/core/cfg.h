#pragma once
// Cfg: the game's shared constants, and four values that follow from the screen's size.
//
// The visible world is always 108 units high; its width follows the screen's aspect ratio.
// The screen values are worked out once, at their first read, from the screen size source
// (the reference 1920 x 1080 until the platform sets one) and never change after that.
#include <functional>

class Cfg {
 public:
  Cfg() = delete;

  static constexpr int IdealWidth = 1920;
  static constexpr int IdealHeight = 1080;
  static constexpr int ScreenUnitsHeight = 108;
  static constexpr int HalfScreenUnitsHeight = 54;
  static constexpr int FormationSpace = 8;
  static constexpr int MinPlaneSpace = 10;
  static constexpr int FormationMinWidth = 12;
  static constexpr int ActorSpace = 3;
  // Factor on the hit force in the knock-back of a unit that is hit (twice that when it dies).
  static constexpr float GotHitValue = 40.0f;
  static constexpr float ShootMaxSpeed = 500.0f;
  // Seconds of real time a spent arrow, stone or spear stays before it is put away.
  static constexpr int ArrowHideDelayTime = 15;
  // Downward acceleration in units per second squared.
  static constexpr float Gravity = -100.0f;
  static constexpr float ThrowingInitSpeed = 90.0f;
  static constexpr float PlaneMiddleLine = 10.0f;
  // Knock-back factor of the aircraft, birds and balloons, and of the weights compared in a ram.
  static constexpr float CollisionRatio = 0.15f;
  static constexpr float PlaneImpactRatio = 1.0f;
  static constexpr float PlaneWeight = 500.0f;
  // Hit points the aircraft loses when it touches the ground or the ceiling.
  static constexpr float PlaneHitGroundDamage = 0.0f;
  // The uniform random factor on every attack's damage.
  static constexpr float RandomAttackMinRate = 0.8f;
  static constexpr float RandomAttackMaxRate = 1.2f;
  static constexpr int PlaneMaxLevel = 30;
  // Full scales of the hangar's health, power and energy bars.
  static constexpr float PlaneMaxHealth = 1500.0f;
  static constexpr float PlaneMaxPower = 300.0f;
  static constexpr float PlaneMaxEnergy = 150.0f;
  // A spawner nearer than this ahead of the camera is moved this far ahead before it delivers.
  static constexpr float SpawnerCameraDistance = 120.0f;
  static constexpr float PlaneEnergyInterval = 0.1f;
  // Highest trained effect level.
  static constexpr int CharacterSkillMaxSkill = 150;

  struct ScreenSize {
    int width = IdealWidth;
    int height = IdealHeight;
  };
  struct ScreenValues {
    float HeightRatio;
    int ScreenUnitsWidth;
    int HalfScreenUnitsWidth;
    int CordonDistance;
  };

  // The screen values of a screen of this size (single precision, truncated as the game
  // always has). A size that is not positive falls back to the reference screen, with a log line.
  static ScreenValues ComputeScreenValues(int width, int height);

  static float HeightRatio() { return Screen().HeightRatio; }
  static int ScreenUnitsWidth() { return Screen().ScreenUnitsWidth; }
  static int HalfScreenUnitsWidth() { return Screen().HalfScreenUnitsWidth; }
  static int CordonDistance() { return Screen().CordonDistance; }

  // Where the screen size is read from at the first read of a screen value.
  static void SetScreenSizeSource(std::function<ScreenSize()> source);
  // Forgets the screen values so the next read works them out again (tests, and a headless
  // run that picks its size before the first battle).
  static void ResetScreenValues();

 private:
  static const ScreenValues& Screen();
};
