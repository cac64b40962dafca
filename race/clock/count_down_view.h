#pragma once

#include <functional>

#include "core/di/view.h"

namespace race {

// The start countdown on the game screen; calls `onEnd` once its animation has finished. A
// second CountDown replaces the first, whose `onEnd` is then never called.
class CountDownView : public di::InjectableView<CountDownView> {
 public:
  void CountDown(std::function<void()> onEnd);
};

}  // namespace race
