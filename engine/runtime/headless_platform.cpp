/*
 * Counts frames instead of drawing them and reads its clock from Time.
 */
#include "engine/runtime/headless_platform.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/time/time.h"

namespace engine {

bool HeadlessPlatform::PumpEvents() {
  Input::BeginFrame();
  return true;
}

void HeadlessPlatform::Present(const std::vector<Scene*>&) { ++presented_; }

bool HeadlessPlatform::SaveScreenshot(const std::filesystem::path& file) {
  Log::Error("Screenshot " + file.string() + " not written: a headless run draws no picture");
  return false;
}

// Engine::Step skips this clock when headless, since it would feed Time its own value.
double HeadlessPlatform::Now() const { return Time::realtimeSinceStartup(); }

}  // namespace engine
