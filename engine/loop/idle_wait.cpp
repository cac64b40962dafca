/*
 * Trades empty simulated frames for one sleep while the thread pool is busy, then moves the game's
 * clock on by the wall time that passed.
 */
#include "engine/loop/idle_wait.h"

#include <algorithm>

#include "engine/loop/clock.h"
#include "engine/loop/main_thread_queue.h"
#include "engine/loop/thread_pool.h"

namespace engine {

IdleWait::IdleWait(ManualClock& gameClock, const Clock& wallClock, const ThreadPool& pool, Sleeper sleep)
    : gameClock(gameClock), wallClock(wallClock), pool(pool), sleep(std::move(sleep)) {}

IdleWait::Sleeper IdleWait::UntilPosted(const MainThreadQueue& queue, const Clock& wallClock) {
  return [&queue, &wallClock](double wallSeconds) { queue.WaitForWork(wallSeconds - wallClock.Now()); };
}

bool IdleWait::operator()(double maxSeconds) {
  // Without a positive frame time the game's clock could not move: pace frames as usual instead.
  if (!(maxSeconds > 0) || !pool.IsBusy()) return false;
  const double start = wallClock.Now();
  double wakeAt = start + maxSeconds;
  // An overdue wall timer counts as due at `start`.
  if (const auto deadline = wallClock.NextTimerDue()) wakeAt = std::min(wakeAt, std::max(*deadline, start));
  // With the game's clock at 5, its timer due at 5.25 and `start` at 100, the wake time is at most
  // 100.25.
  if (const auto gameTimer = gameClock.NextTimerDue())
    wakeAt = std::min(wakeAt, start + std::max(*gameTimer - gameClock.Now(), 0.0));
  sleep(wakeAt);
  // Measured afterwards because posted work can end the sleep early.
  gameClock.Advance(std::max(wallClock.Now() - start, 0.0));
  return true;
}

}  // namespace engine
