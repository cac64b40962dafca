/*
 * Schedules and fires timers for a clock that follows real time and one that moves only when told.
 * Pending callbacks are ordered by due time and then number, and `dueById` leads from a number
 * back to that key; both maps change together under `timerMutex`. RealClock fires from its own
 * thread with VQ_THREADS and from RunDueTimers without, ManualClock from AdvanceTo. TakeDue
 * removes a timer under the lock and Fire runs it after the release, so a callback may schedule or
 * cancel timers.
 */
#include "engine/loop/clock.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "engine/log/log.h"

namespace engine {

double Clock::Now() const { return std::chrono::duration<double>(Elapsed()).count(); }

TimerId Clock::Schedule(double delaySeconds, std::function<void()> callback) {
  const Ticks due = Elapsed() + ToTicks(delaySeconds);
  TimerId id;
  {
    std::lock_guard lock(timerMutex);
    // Rising numbers make timers due at the same tick fire in the order they were scheduled.
    id = ++lastId;
    timers.emplace(Key{due, id}, std::move(callback));
    dueById.emplace(id, due);
  }
  // Called without timerMutex: RealClock takes threadMutex here, and its timer thread locks
  // timerMutex while holding threadMutex, so the opposite order could deadlock.
  OnScheduled();
  return id;
}

bool Clock::Cancel(TimerId id) {
  std::function<void()> callback;  // destroyed after the lock is released
  std::lock_guard lock(timerMutex);
  const auto found = dueById.find(id);
  // Also the answer once TakeDue has removed the timer, even if its callback has not run yet.
  if (found == dueById.end()) return false;
  const auto timer = timers.find(Key{found->second, id});
  // Moved out because destroying what it captured may run code that uses this clock and locks
  // timerMutex again.
  callback = std::move(timer->second);
  timers.erase(timer);
  dueById.erase(found);
  return true;
}

std::optional<double> Clock::NextTimerDue() const {
  const auto due = NextDue();
  if (!due) return std::nullopt;
  return std::chrono::duration<double>(*due).count();
}

Clock::Ticks Clock::ToTicks(double seconds) {
  // About 31 years: beyond any wait the game makes, far inside the range of the tick count.
  constexpr double kLongestSeconds = 1e9;
  // Written this way round so that NaN, like zero and negative values, means no delay.
  if (!(seconds > 0)) return Ticks::zero();
  return std::chrono::round<Ticks>(std::chrono::duration<double>(std::min(seconds, kLongestSeconds)));
}

std::optional<Clock::DueTimer> Clock::TakeDue(Ticks now, TimerId newest) {
  std::lock_guard lock(timerMutex);
  // Kept by due time, then number: the first tells whether one is due.
  if (timers.empty() || timers.begin()->first.first > now || timers.begin()->first.second > newest)
    return std::nullopt;
  auto node = timers.extract(timers.begin());
  dueById.erase(node.key().second);
  return DueTimer{node.key().first, std::move(node.mapped())};
}

TimerId Clock::NewestTimer() const {
  std::lock_guard lock(timerMutex);
  return lastId;
}

std::optional<Clock::Ticks> Clock::NextDue() const {
  std::lock_guard lock(timerMutex);
  if (timers.empty()) return std::nullopt;
  return timers.begin()->first.first;
}

// A failure is logged and stops here: leaving the timer thread it would end the process, and
// elsewhere it would keep the remaining due timers from firing.
void Clock::Fire(const std::function<void()>& callback) {
  try {
    callback();
  } catch (...) {
    Log::Exception(std::current_exception());
  }
}

RealClock::RealClock() : start(std::chrono::steady_clock::now()) {}

std::chrono::system_clock::time_point RealClock::UtcNow() const {
  return std::chrono::system_clock::now();
}

// Counted from the clock's start, as Now is; a time already past returns at once.
void RealClock::WaitUntil(double seconds) { std::this_thread::sleep_until(start + ToTicks(seconds)); }

Clock::Ticks RealClock::Elapsed() const {
  return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now() - start);
}

#if VQ_THREADS

RealClock::~RealClock() {
  {
    std::lock_guard lock(threadMutex);
    // Set under the lock, so the timer thread cannot miss it between testing the flag and starting
    // to wait. Timers still pending are dropped unfired.
    stopping = true;
  }
  wake.notify_all();
  if (timerThread.joinable()) timerThread.join();
}

void RealClock::RunDueTimers() {}

void RealClock::OnScheduled() {
  {
    // Taking the lock orders this wake-up after the timer thread's look at the next due time,
    // so a timer added just before the thread goes to sleep is never missed.
    std::lock_guard lock(threadMutex);
    // The thread starts with the first timer, so a clock without timers costs none.
    if (!timerThread.joinable()) timerThread = std::thread([this] { RunTimers(); });
  }
  wake.notify_all();
}

void RealClock::RunTimers() {
  std::unique_lock lock(threadMutex);
  while (!stopping) {
    const auto next = NextDue();
    if (!next) {
      wake.wait(lock);
    } else if (*next > Elapsed()) {
      // A new timer wakes this wait too, and the loop then looks again for the earliest one.
      wake.wait_until(lock, start + *next);
    } else {
      lock.unlock();  // callbacks may schedule more timers
      // May come back empty, since the timer can be cancelled after NextDue saw it.
      if (auto timer = TakeDue(Elapsed())) Fire(timer->callback);
      lock.lock();
    }
  }
}

#else

RealClock::~RealClock() = default;

void RealClock::RunDueTimers() {
  const Ticks now = Elapsed();
  // A timer that a callback adds during this pass has a higher number and waits for the next call,
  // so one that reschedules itself with no delay cannot keep the loop going.
  const TimerId newest = NewestTimer();
  while (auto timer = TakeDue(now, newest)) Fire(timer->callback);
}

#endif

ManualClock::ManualClock() : utcAtStart(std::chrono::system_clock::now()) {}

void ManualClock::Advance(double seconds) {
  // The negated test refuses NaN as well.
  if (!(seconds >= 0)) throw std::invalid_argument("ManualClock::Advance needs seconds >= 0");
  AdvanceTo(Elapsed() + ToTicks(seconds));
}

void ManualClock::SetUtc(std::chrono::system_clock::time_point utc) {
  // Stores what UTC was at elapsed zero: setting 12:00:10 after 10 seconds stores 12:00:00, and
  // UtcNow adds the 10 back.
  utcAtStart.store(utc - std::chrono::duration_cast<std::chrono::system_clock::duration>(Elapsed()));
}

std::chrono::system_clock::time_point ManualClock::UtcNow() const {
  return utcAtStart.load() + std::chrono::duration_cast<std::chrono::system_clock::duration>(Elapsed());
}

void ManualClock::WaitUntil(double seconds) {
  const Ticks target = ToTicks(seconds);
  if (target > Elapsed()) AdvanceTo(target);
}

Clock::Ticks ManualClock::Elapsed() const { return elapsed.load(); }

void ManualClock::AdvanceTo(Ticks target) {
  while (auto timer = TakeDue(target)) {
    // Time steps to each due moment before its callback runs: going from 0 to 5 with timers at 2
    // and 4, they see Now as 2 and 4.
    if (timer->due > elapsed.load()) elapsed.store(timer->due);
    Fire(timer->callback);
  }
  // A callback may have advanced the clock beyond `target` already, and time must not go back.
  if (target > elapsed.load()) elapsed.store(target);
}

}  // namespace engine
