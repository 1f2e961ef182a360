/*
 * Derives the screen-dependent sizes on first use and keeps them until they are reset. A source
 * set after that first use has no effect before ResetScreenValues is called.
 */
#include "game/core/cfg.h"

#include <optional>
#include <string>

#include "engine/core/log.h"

namespace {
struct ScreenState {
  std::function<Cfg::ScreenSize()> source;
  std::optional<Cfg::ScreenValues> values;
};

ScreenState& State() {
  // Built on the first call, so other files' static initialisers can use it whatever their order.
  static ScreenState state;
  return state;
}
}  // namespace

Cfg::ScreenValues Cfg::ComputeScreenValues(int width, int height) {
  if (width <= 0 || height <= 0) {
    engine::Log::Error("screen size " + std::to_string(width) + "x" + std::to_string(height) +
                       " is not usable; using the reference screen");
    width = IdealWidth;
    height = IdealHeight;
  }
  ScreenValues v{};
  v.HeightRatio = static_cast<float>(height) / 1080.0f;
  // The view is 108 units high, so 2160x1080 gives a width of 216, a half of 108 and a cordon of
  // 432; fractions are cut off.
  v.ScreenUnitsWidth = static_cast<int>(static_cast<float>(width) / static_cast<float>(height) * 108.0f);
  v.HalfScreenUnitsWidth = static_cast<int>(static_cast<float>(v.ScreenUnitsWidth) * 0.5f);
  v.CordonDistance = v.ScreenUnitsWidth * 2;
  return v;
}

const Cfg::ScreenValues& Cfg::Screen() {
  ScreenState& s = State();
  if (!s.values) {
    const ScreenSize size = s.source ? s.source() : ScreenSize{};
    s.values = ComputeScreenValues(size.width, size.height);
  }
  // The reference points into the cache, so it must not be kept across ResetScreenValues.
  return *s.values;
}

void Cfg::SetScreenSizeSource(std::function<ScreenSize()> source) { State().source = std::move(source); }
void Cfg::ResetScreenValues() { State().values.reset(); }
