#pragma once
// The demo scene ("--demo"): a few sprites, an animated soldier, a label in English and in
// Chinese, a button that counts its clicks, and tweens, to show that drawing, text, input,
// figures and tweens all work.
namespace demo {

constexpr const char* kSceneName = "Demo";
// Registers the scene's builder with the scene manager under kSceneName.
void RegisterDemoScene();

}  // namespace demo
