// The game's executable: reads the flags, picks the platform and runs the loop.
#include <cstdio>
#include <memory>

#include "engine/runtime/engine.h"

int main(int argc, char** argv) {
  engine::CommandLine cl = engine::ParseCommandLine(argc, argv);
  if (cl.help) {
    std::printf("%s", engine::Usage(argv[0]).c_str());
    return 0;
  }
  if (!cl.errors.empty()) {
    for (auto& e : cl.errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr, "%s", engine::Usage(argv[0]).c_str());
    return 2;
  }
  for (auto& note : cl.notes) std::printf("%s\n", note.c_str());

  // The window platform is chosen here when --headless is not given; until then every run is
  // headless.
  std::unique_ptr<engine::Platform> platform;

  engine::Engine game(cl.options, std::move(platform));
  game.Start();
  int code = game.Run();
  std::printf("%s\n", game.Summary().c_str());
  return code;
}
