#pragma once
// Makes the renderers known to templates and scene files by type name.
namespace engine {
void RegisterRenderComponents();
}  // namespace engine
