#pragma once

#include <functional>

namespace engine {

class Clock;
class MainThreadQueue;
class ManualClock;
class ThreadPool;

// Keeps a loop on the manual clock from spinning while the game waits on the outside world.
// Wall-time work (a network request on the thread pool) runs at its own pace whatever the
// game's clock does, and ends by handing its result to the main thread; a wait for it may have a
// deadline, a timer on the wall clock. Simulating frames that have nothing else to do meanwhile
// only burns the CPU and sends the game's clock far past the wall clock. Instead the wait sleeps
// until work is posted or the earliest deadline comes (a wall timer, a timer of the game's
// clock, the longest a frame may take), and moves the game's clock on by the wall time slept, as
// time passes on a phone. Install it with Loop::SetIdleWait. Main thread only.
class IdleWait {
 public:
  // Sleeps until the wall clock reads `wallSeconds`, or less when woken; the wall clock's Now()
  // tells how long it slept.
  using Sleeper = std::function<void(double wallSeconds)>;

  IdleWait(ManualClock& gameClock, const Clock& wallClock, const ThreadPool& pool, Sleeper sleep);

  // Sleeps, on the real wall clock, until work is posted to `queue` or the deadline.
  static Sleeper UntilPosted(const MainThreadQueue& queue, const Clock& wallClock);

  // Loop::SetIdleWait's call: while the pool has work, sleeps at most `maxSeconds` (> 0) and
  // returns true; otherwise returns false at once and the simulation runs on.
  bool operator()(double maxSeconds);

 private:
  ManualClock& gameClock;
  const Clock& wallClock;
  const ThreadPool& pool;
  Sleeper sleep;
};

}  // namespace engine
