/*
 * Takes the road's options out of the argument list and leaves the rest in order for the next
 * parser. Bad values become messages in the result, and the scan goes on after them.
 */
#include "app/road_flags.h"

namespace {
// A writable array, since the list holds char* and a string literal is const. Its static lifetime
// keeps the pointer valid after TakeRoadFlags returns.
char kAutopilot[] = "--autopilot";
}  // namespace

RoadFlags TakeRoadFlags(std::vector<char*>& args) {
  RoadFlags f;
  std::vector<char*> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string flag = args[i];
    if (i == 0) {
      rest.push_back(args[i]);
    } else if (flag.rfind("--autopilot=", 0) == 0) {
      const std::string mode = flag.substr(flag.find('=') + 1);
      if (mode == "idle") f.idle = true;
      else f.errors.push_back("--autopilot= wants idle, got '" + mode + "'");
      rest.push_back(kAutopilot);
    } else if (flag == "--shots") {
      if (i + 1 >= args.size()) f.errors.push_back("--shots needs a value");
      else if (!*args[++i]) f.errors.push_back("--shots wants a non-empty path");
      else f.shots = args[i];
    } else {
      rest.push_back(args[i]);
    }
  }
  args = std::move(rest);
  return f;
}

std::string RoadUsage() {
  return "  --autopilot=idle   the autopilot walks the menus as --autopilot does, but gives the battle no\n"
         "                     input at all (only the first stage's lesson gets a tap, or it never starts)\n"
         "  --shots DIR        the autopilot's road recorded: a line 'road: NN step: what' for each step\n"
         "                     and the screen the player saw there as DIR/NN-step.png; in a window the\n"
         "                     frames step a fixed 1/60 s, as headless, so both walk the same road\n";
}
