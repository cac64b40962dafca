#pragma once

#include "core/async/awaiter.h"
#include "engine/loop/thread_pool.h"

namespace core {

// Moves a continuation off the main thread onto the pool; elsewhere it goes on at once.
class ThreadPoolContextAwaiter final : public Awaiter {
 public:
  explicit ThreadPoolContextAwaiter(engine::ThreadPool& pool) : pool(pool) {}

  bool IsCompleted() const override;
  void OnCompleted(std::function<void()> continuation) override;

 private:
  engine::ThreadPool& pool;
};

}  // namespace core
