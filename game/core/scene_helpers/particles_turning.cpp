/*
 * Collects the particle systems under a flame object, wraps each in a view and passes the list to
 * the engine-free SetRotation. The views live only for that call.
 */
#include "game/core/scene_helpers/particles_turning.h"

#include <vector>

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "game/core/particles_orientation.h"

namespace {

// An engine particle system seen through the orientation view.
class SystemView : public OrientableParticles {
 public:
  explicit SystemView(engine::ParticleSystem& system) : system_(system) {}
  // The scale belongs to the game object, not to the system, so setting it also affects the
  // object's children.
  engine::Vector3 LocalScale() const override { return system_.gameObject()->transform().localScale(); }
  void SetLocalScale(engine::Vector3 scale) override { system_.gameObject()->transform().setLocalScale(scale); }
  float StartRotationConstant() const override { return system_.startRotation; }
  void SetStartRotationConstant(float radians) override { system_.startRotation = radians; }

 private:
  engine::ParticleSystem& system_;
};

}  // namespace

namespace ParticlesOrientation {

void SetRotation(engine::GameObject& flame, float angle, bool isTurn) {
  std::vector<SystemView> views;
  for (engine::ParticleSystem* system : flame.GetComponentsInChildren<engine::ParticleSystem>(true)) views.emplace_back(*system);
  // Pointers are taken only once views is complete, since a growing vector may move its elements
  // and leave earlier pointers dangling.
  std::vector<OrientableParticles*> list;
  for (SystemView& view : views) list.push_back(&view);
  SetRotation(list, angle, isTurn);
}

}  // namespace ParticlesOrientation
