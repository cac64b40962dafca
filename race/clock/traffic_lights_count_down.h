#pragma once

#include <functional>

#include "core/di/view.h"

namespace race {

// The start lights of a level: the lamps light one after another, then `onEnd` is called once.
class TrafficLightsCountDown : public di::View {
 public:
  void CountDown(std::function<void()> onEnd);
};

}  // namespace race
