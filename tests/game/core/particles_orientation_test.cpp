// Turning a flame's particle systems to the flight direction.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/particles_orientation.h"

using engine::Vector3;

namespace {

// Checks how a flame's scale is mirrored and its angle turned from degrees into radians, first on
// plain values and then through a list of systems. The fake keeps scale and rotation as ordinary
// members, so a test can set the start state and read back what SetRotation wrote through the
// setters.
struct FakeParticles : OrientableParticles {
  Vector3 scale{2, 3, 4};
  float startRotation = 0.7f;
  Vector3 LocalScale() const override { return scale; }
  void SetLocalScale(Vector3 s) override { scale = s; }
  float StartRotationConstant() const override { return startRotation; }
  void SetStartRotationConstant(float radians) override { startRotation = radians; }
};

TEST(ParticlesOrientationTest, OnlyTheSignOfTheXScaleChanges) {
  for (bool turn : {true, false}) {
    for (float x : {2.0f, -2.0f}) {
      Vector3 scale{x, 3, 4};
      float rotation = 0;
      ParticlesOrientation::Apply(scale, rotation, 0, turn);
      ParticlesOrientation::Apply(scale, rotation, 0, turn);  // twice: the same scale
      EXPECT_EQ(scale, Vector3(turn ? -2.0f : 2.0f, 3, 4));
    }
  }
}

TEST(ParticlesOrientationTest, AngleBecomesRadians) {
  EXPECT_EQ(ParticlesOrientation::StartRotation(0), 0.0f);
  EXPECT_FLOAT_EQ(ParticlesOrientation::StartRotation(90), engine::kPi / 2);
  EXPECT_FLOAT_EQ(ParticlesOrientation::StartRotation(-180), -engine::kPi);
}

TEST(ParticlesOrientationTest, TurnsEverySystemOfTheList) {
  FakeParticles a, b;
  b.scale = {-1, 1, 1};
  // The null entry sits in the middle, so the checks on b also prove that the walk goes on past
  // it.
  std::vector<OrientableParticles*> list = {&a, nullptr, &b};
  ParticlesOrientation::SetRotation(list, 90, true);
  EXPECT_EQ(a.scale, Vector3(-2, 3, 4));
  // b starts at x = -1 and stays there: a turn makes the sign negative instead of flipping it.
  EXPECT_EQ(b.scale, Vector3(-1, 1, 1));
  EXPECT_FLOAT_EQ(a.startRotation, engine::kPi / 2);
  EXPECT_FLOAT_EQ(b.startRotation, engine::kPi / 2);

  ParticlesOrientation::SetRotation({}, 45, false);  // an empty list does nothing
}

}  // namespace
