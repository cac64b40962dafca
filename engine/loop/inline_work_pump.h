#pragma once

#include "engine/loop/loop.h"

namespace engine {

class RealClock;
class ThreadPool;

// Gives a build without threads its background: at the end of every frame the due timers of the
// real clocks fire (the wall clock's, and the loop's own when it runs on one, as a paced run does)
// and then the pool's queued work runs, all on the main thread; queued pool work counts as frame
// work, so a loop on the manual clock never sleeps idle while it waits (nothing else would run
// it). In a threaded build the calls return at once and the probe says no. Unhooks itself when it
// goes; the pool and the clocks must outlive it.
class InlineWorkPump {
 public:
  InlineWorkPump(Loop& loop, ThreadPool& pool, RealClock& wallClock);
  InlineWorkPump(const InlineWorkPump&) = delete;
  InlineWorkPump& operator=(const InlineWorkPump&) = delete;
  ~InlineWorkPump();

 private:
  Loop& loop;
  Loop::HandlerId frameEnd;
  Loop::HandlerId busyProbe;
};

}  // namespace engine
