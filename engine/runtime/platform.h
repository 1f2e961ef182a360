#pragma once
// What the frame loop needs of the machine it runs on: events in, a picture out.
// The headless platform draws nothing; the window platform (SDL2) lives in engine/render.
#include <filesystem>
#include <vector>

namespace engine {

class Scene;

class Platform {
 public:
  virtual ~Platform() = default;
  // Reads window and input events into engine::Input. False once the player closed the window.
  virtual bool PumpEvents() = 0;
  // Draws the loaded scenes (in order) and shows the frame.
  virtual void Present(const std::vector<Scene*>& scenes) = 0;
  // Writes the last presented frame as a PNG.
  virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
  virtual bool IsHeadless() const = 0;
  // Seconds since start-up on this platform's clock.
  virtual double Now() const = 0;
  // Whether the loop waits out each frame to hold the target frame rate: a window does, unless
  // its clock counts frames rather than real time.
  virtual bool PacedToRealTime() const { return !IsHeadless(); }
};

}  // namespace engine
