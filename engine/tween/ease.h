#pragma once
// Easing curves: map a linear progress t in [0, 1] to an eased progress. Every curve starts at 0
// and ends at 1; back and elastic curves overshoot in between.
namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The eased progress for t (clamped to [0, 1]).
float EaseValue(Ease ease, float t);

}  // namespace engine
