#pragma once
// The screen (window) in pixels, set by the window backend; headless runs keep the 1920 x 1080
// reference size unless told otherwise.
namespace engine {

class Screen {
 public:
  static constexpr int kNeverSleep = -1;

  static int width() { return width_; }
  static int height() { return height_; }
  // Sizes below one pixel are taken as one.
  static void SetSize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
  }
  // Seconds of idleness before the screen dims, or kNeverSleep. Desktop backends may ignore it.
  static int sleepTimeout() { return sleepTimeout_; }
  static void setSleepTimeout(int seconds) { sleepTimeout_ = seconds; }

 private:
  static inline int width_ = 1920, height_ = 1080;
  static inline int sleepTimeout_ = 0;
};

}  // namespace engine
