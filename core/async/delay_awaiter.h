#pragma once

#include "core/async/awaiter.h"
#include "engine/loop/clock.h"
#include "engine/loop/main_thread_queue.h"

namespace core {

// Goes on once `seconds` of real time have passed on the clock, whatever the time scale: posted
// to the context of the thread that made the awaiter, or, on a thread without one, run on the
// thread firing the clock's timers. The wait is whole milliseconds, truncated (0.0015 s waits
// 1 ms). With seconds <= 0 it is complete at once. The context must outlive the wait.
class DelayAwaiter final : public Awaiter {
 public:
  DelayAwaiter(engine::Clock& clock, float seconds);

  bool IsCompleted() const override { return seconds <= 0; }
  void OnCompleted(std::function<void()> continuation) override;

 private:
  engine::Clock& clock;
  engine::MainThreadQueue* context;  // captured at creation; nullptr on a thread without one
  float seconds;
};

}  // namespace core
