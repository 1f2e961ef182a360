#pragma once
// Joins the engine's rooms to the frame loop once per process: every engine component becomes
// known to templates, and the tweens are stepped each frame and dropped with their scene.
// The runtime cannot do this itself, since the rooms it would call are built on top of it.
namespace engine {

void InstallRooms();

// Sound through the machine's audio device (the window); headless runs stay silent.
bool UseDeviceAudio();

}  // namespace engine
