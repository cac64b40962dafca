/*
 * Maps time progress to value progress with one closed formula per curve. The ends are settled
 * before the switch, so the formulas only see t strictly between 0 and 1, or NaN, which passes
 * through. The InOut curves use two formulas that meet at 0.5.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// The overshoot of the Back curves; the InOut variant scales it so each half overshoots alike.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;

}  // namespace

float ApplyEase(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * Mathf::Pi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * Mathf::Pi * 0.5f);
    case Ease::InOutSine:
      return (1 - std::cos(t * Mathf::Pi)) * 0.5f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 2 * t - 2;
      return u * u * u * 0.5f + 1;
    }
    case Ease::InBack:
      // Negative for small t, which makes the pull back: t = 0.5 gives about -0.088.
      return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    // Each half runs on its own variable, u from 0 to 1 and v from -1 to 0, and both give 0.5 at
    // the join.
    case Ease::InOutBack: {
      const float u = 2 * t;
      if (u < 1) return u * u * ((kInOutBackOvershoot + 1) * u - kInOutBackOvershoot) * 0.5f;
      const float v = u - 2;
      return (v * v * ((kInOutBackOvershoot + 1) * v + kInOutBackOvershoot) + 2) * 0.5f;
    }
  }
  return t;
}

}  // namespace engine
