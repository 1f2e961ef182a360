#pragma once
// Makes the interface components known to templates and scene files by type name.
namespace engine {
void RegisterUIComponents();
}  // namespace engine
