#pragma once

#include "core/async/awaiter.h"
#include "engine/loop/main_thread_queue.h"

namespace core {

// Goes on on `context`'s thread: at once when already there (or with no context), else at the
// context's next drain.
class SynchronizationContextAwaiter final : public Awaiter {
 public:
  explicit SynchronizationContextAwaiter(engine::MainThreadQueue* context) : context(context) {}

  bool IsCompleted() const override;
  void OnCompleted(std::function<void()> continuation) override;

 private:
  engine::MainThreadQueue* context;
};

}  // namespace core
