#pragma once

#include "core/async/awaiter.h"

namespace core {

// Goes on in the next frame's pass of the next-frame queue, never in the current frame.
// Main thread only.
class NextFrameAwaiter final : public Awaiter {
 public:
  bool IsCompleted() const override { return false; }
  void OnCompleted(std::function<void()> continuation) override;
};

}  // namespace core
