#include "engine/loop/inline_work_pump.h"

#include "engine/loop/clock.h"
#include "engine/loop/thread_pool.h"

namespace engine {

namespace {

// The loop's clock when it is a real one other than the wall clock.
RealClock* OwnRealClock(Loop& loop, const RealClock& wallClock) {
  auto* own = dynamic_cast<RealClock*>(&loop.clock());
  return own == &wallClock ? nullptr : own;
}

}  // namespace

InlineWorkPump::InlineWorkPump(Loop& loop, ThreadPool& pool, RealClock& wallClock)
    : loop(loop),
      // Timers first: the work a timer hands to the pool is done in the same gap between frames.
      frameEnd(loop.AddPhaseHandler(FramePhase::EndOfFrame,
                                    [&pool, &wallClock, own = OwnRealClock(loop, wallClock)] {
                                      if (own) own->RunDueTimers();
                                      wallClock.RunDueTimers();
                                      pool.RunPending();
                                    })),
      busyProbe(loop.AddBusyProbe([&pool] { return pool.HasPending(); })) {}

InlineWorkPump::~InlineWorkPump() {
  loop.RemovePhaseHandler(frameEnd);
  loop.RemoveBusyProbe(busyProbe);
}

}  // namespace engine
