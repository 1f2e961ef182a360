#pragma once
// Lists the components of the scene flow, the services, the panel framework, the title and main
// menu and the developer scripts in the component registry, so scene files can name them. The
// app (and every test that loads those scenes) calls it once, after the engine's own lists.
void RegisterSceneFlowComponents();
