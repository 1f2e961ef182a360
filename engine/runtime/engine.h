#pragma once
// The frame loop. One Step is one deterministic frame:
//   1. Time::BeginFrame (the fixed frame time headless, the measured one in a window)
//   2. platform events (input; a closed window asks to quit), then the input hooks (scripted
//      input, such as the autopilot's, arrives here as a device's would)
//   3. the main-thread dispatcher's queue
//   4. background resource loads
//   5. Update of every loaded scene (active, then persistent), routines, the frame hooks (the
//      tween step), LateUpdate
//   6. deferred destroys
//   7. Present
//   8. scene changes (loads asked for during the frame): a new scene is first drawn a frame
//      later, after its objects have started
// Quitting happens in order, once, whatever asked for it (RequestQuit, the window's close,
// SIGINT, SIGTERM, the end of --frames N): OnApplicationQuit to every live component, the quit
// hooks in the order they were added (game code saves there), the settings store flushed, then
// the scenes unload (OnDestroy) and the resource cache is freed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/command_line.h"
#include "engine/runtime/platform.h"

namespace engine {

class Engine {
 public:
  // Without a platform the run is headless.
  explicit Engine(EngineOptions options, std::unique_ptr<Platform> platform = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Data directory, log file, settings store, random seed, content root and the first scene.
  // False (logged) when the first scene does not exist; the run can still go on, empty.
  bool Start();
  // One frame of `dt` seconds.
  void Step(float dt);
  // Frames until something asks to quit, then the screenshot (if asked for) and the ordered
  // quit. Returns the exit code: the one game code asked for (SetExitCode), at least 1 when a
  // requested screenshot could not be written, else 0.
  int Run();
  // The ordered quit (see above); runs once.
  void Quit();

  int64_t framesRun() const { return frames_; }
  bool hasQuit() const { return quitDone_; }
  const EngineOptions& options() const { return options_; }
  Platform& platform() { return *platform_; }
  // One line about the run: frames, game and real time, seed, mode.
  std::string Summary() const;

  // Installs the SIGINT and SIGTERM handlers for the rest of the process (the executable calls it
  // first thing, so a signal during start-up or teardown still ends the run in order, or is
  // ignored once it has ended), and ignores SIGXFSZ (a write past the size limit fails instead).
  // An engine started without it installs its own from Start to Quit.
  static void InstallQuitSignals();
  // Asks the loop to stop after the current frame (game code's "quit", signals).
  static void RequestQuit();
  static bool QuitRequested();
  // The exit code Run returns for this run (a failed autopilot run, say). The highest code asked
  // for wins, so a later success cannot hide a failure. Start sets it back to 0.
  static void SetExitCode(int code);
  static int ExitCode();
  // Runs at quit, after OnApplicationQuit and before the settings store is flushed. Returns an id.
  static int AddQuitHook(std::function<void()> hook);
  static void RemoveQuitHook(int id);
  // Runs every frame after the routines and before LateUpdate, in the order added (rooms the
  // loop cannot depend on, such as the tweens, are stepped here). Returns an id.
  static int AddFrameHook(std::function<void()> hook);
  static void RemoveFrameHook(int id);
  // Runs every frame right after the platform's events and before anything reads the input, in
  // the order added: scripted input (the autopilot) is fed here. Returns an id.
  static int AddInputHook(std::function<void()> hook);
  static void RemoveInputHook(int id);

 private:
  float FrameTime();
  // SIGINT and SIGTERM end the run in order from Start to Quit (start-up included).
  class QuitSignals;

  EngineOptions options_;
  std::unique_ptr<QuitSignals> quitSignals_;
  std::unique_ptr<Platform> platform_;
  int64_t frames_ = 0;
  uint64_t seed_ = 0;
  bool seeded_ = false;
  bool started_ = false;
  bool quitDone_ = false;
  bool screenshotFailed_ = false;
  bool openedPrefs_ = false;
  double lastNow_ = -1;
};

}  // namespace engine
