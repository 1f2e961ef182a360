/*
 * Turns the program's arguments into EngineOptions in one pass, gathering problems as text in
 * errors instead of stopping at the first. A flag that takes a value pulls the next argument
 * through a local lambda, and numbers go through ParseNumber. A rejected value leaves its option
 * as it was, and a repeated flag overwrites the earlier value.
 */
#include "engine/runtime/command_line.h"

#include <charconv>

namespace engine {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  // from_chars stops at the first character it cannot use, so the end check is what rejects "12x";
  // empty text, a leading '+' and overflow fail through ec.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine cl;
  EngineOptions& o = cl.options;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    // The value of a flag that takes one; nullptr (and an error) when it is missing.
    auto value = [&]() -> const char* {
      // Advances the loop's own index, so the value is not parsed again as a flag. In "--frames
      // --headless" the second word becomes the value.
      if (i + 1 < argc) return argv[++i];
      cl.errors.push_back(flag + " needs a value");
      return nullptr;
    };
    if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--autopilot") {
      o.autopilot = true;
    } else if (flag == "--help" || flag == "-h") {
      cl.help = true;
    } else if (flag == "--frames" || flag == "--stage") {
      const char* v = value();
      int n = 0;
      if (v && (!ParseNumber(v, n) || n < 0)) cl.errors.push_back(flag + " wants a whole number >= 0, got '" + v + "'");
      else if (v && flag == "--frames") o.frames = n;
      else if (v) o.stage = n;
    } else if (flag == "--seed") {
      const char* v = value();
      uint64_t s = 0;
      if (v && !ParseNumber(v, s)) cl.errors.push_back("--seed wants a whole number, got '" + std::string(v) + "'");
      else if (v) o.seed = s;
    } else if (flag == "--data-dir" || flag == "--content" || flag == "--screenshot") {
      const char* v = value();
      // An empty path in the options means the default folder or no screenshot, so an empty
      // argument is refused.
      if (v && !*v) cl.errors.push_back(flag + " wants a non-empty path");
      else if (v && flag == "--data-dir") o.dataDir = v;
      else if (v && flag == "--content") o.contentDir = v;
      else if (v) o.screenshot = v;
    } else {
      cl.errors.push_back("unknown flag '" + flag + "'");
    }
  }
  return cl;
}

// Written by hand: a flag added to ParseCommandLine needs its line here too.
std::string Usage(const std::string& program) {
  return "usage: " + program +
         " [--headless] [--frames N] [--seed S] [--data-dir DIR] [--content DIR]"
         " [--screenshot FILE] [--autopilot] [--stage N]\n"
         "  --headless         run without a window\n"
         "  --frames N         quit (in order, saving) after N frames\n"
         "  --seed S           seed the random source (repeatable runs)\n"
         "  --data-dir DIR     keep settings and the log in DIR\n"
         "  --content DIR      load content from DIR\n"
         "  --screenshot FILE  write the last frame to FILE (PNG)\n"
         "  --autopilot        the game plays itself (start-up, title, a stage, back to the\n"
         "                     menus), quits in order and prints the result\n"
         "  --stage N          start battle N directly (1 to 100, 0 the endless road); prints the battle's result\n";
}

}  // namespace engine
