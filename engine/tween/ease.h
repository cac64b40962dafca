#pragma once

namespace engine {

// How a tween's progress (0..1 of time) maps to progress of value. "In" starts slowly, "Out" ends
// slowly, "InOut" does both; the Back curves overshoot by about 10 % and come back.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
};

// The eased progress at time progress t. t is clamped to 0..1, and the ends are exact: 0 gives 0
// and 1 gives 1 for every curve.
float ApplyEase(Ease ease, float t);

}  // namespace engine
