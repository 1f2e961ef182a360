/*
 * Adds the rendering component types to ComponentRegistry, one call for each type.
 */
#include "engine/render/register.h"

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/resources/component_registry.h"

namespace engine {

// A new rendering component needs its include above and its own Add line here before the registry
// knows it.
void RegisterRenderComponents() {
  ComponentRegistry::Add<Camera>();
  ComponentRegistry::Add<SpriteRenderer>();
  ComponentRegistry::Add<SpriteMask>();
  ComponentRegistry::Add<TextMesh>();
  ComponentRegistry::Add<ParticleSystem>();
  ComponentRegistry::Add<TrailRenderer>();
}

}  // namespace engine
