#pragma once

#include <atomic>
#include <thread>

#include "engine/loop/main_thread_queue.h"

namespace testing_support {

// Drains a main-thread queue on a thread of its own as work is posted, until it goes: the frame
// loop's part, for tests whose own thread blocks on work that comes back through the queue (an
// HTTP client's answers).
class QueueDrainer {
 public:
  explicit QueueDrainer(engine::MainThreadQueue& queue) : queue(queue), thread([this] { Drain(); }) {}
  ~QueueDrainer() {
    stopping = true;
    queue.Post([] {});  // wakes the wait
    thread.join();
  }
  QueueDrainer(const QueueDrainer&) = delete;
  QueueDrainer& operator=(const QueueDrainer&) = delete;

 private:
  void Drain() {
    constexpr double kLongestWaitSeconds = 60;  // woken by every post long before
    while (!stopping) {
      queue.WaitForWork(kLongestWaitSeconds);
      queue.Drain();
    }
  }

  engine::MainThreadQueue& queue;
  std::atomic<bool> stopping{false};
  std::thread thread;  // last: starts once everything above exists
};

}  // namespace testing_support
