// The game's executable: reads the flags, picks the backends and runs the loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

int main(int argc, char** argv) {
  int frames = 600;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
  }
  engine::Scene scene("Empty");
  engine::Scene::SetActive(&scene);
  for (int f = 0; f < frames; ++f) {
    engine::Time::BeginFrame(1.0f / 60.0f);
    scene.Update();
    scene.LateUpdate();
    scene.FlushDestroyed();
  }
  std::printf("frames=%d time=%.2fs\n", frames, engine::Time::time());
  return 0;
}
