#pragma once
// What the executable (and the tests that run the whole game) set up around the engine: the
// component lists and loaders every scene file needs, the per-frame tween step, and the first
// scene.
#include "engine/runtime/command_line.h"

namespace GameApp {

// The first scene of the game: it loads the menus in the background.
inline constexpr const char* kFirstScene = "Loading";

// Registers the engine's and the game's components and loaders, and steps the tweens each
// frame. Runs once per process; later calls do nothing.
void Register();
// Starts at the first loading scene unless the command line chose another scene.
void Configure(engine::EngineOptions& options);

}  // namespace GameApp
