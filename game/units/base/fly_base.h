#pragma once
// Marks the flying enemies (balloons, birds, flying weapons): searches for things in the air
// select the enemies and neutrals of this class. It is a marker beside the unit base rather than
// a base of its own, so the flyers can run on the structures' frame (itself a unit base) and
// still be found with a cast.
class FlyBase {
 public:
  virtual ~FlyBase() = default;
};
