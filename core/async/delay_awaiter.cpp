#include "core/async/delay_awaiter.h"

#include <cmath>
#include <utility>

namespace core {

DelayAwaiter::DelayAwaiter(engine::Clock& clock, float seconds)
    : clock(clock), context(engine::MainThreadQueue::Current()), seconds(seconds) {}

void DelayAwaiter::OnCompleted(std::function<void()> continuation) {
  // Kept as a whole number of milliseconds in double: the clock itself caps waits too long to
  // count and treats NaN as no wait, so no integer conversion can overflow here.
  const double milliseconds = std::trunc(seconds * 1000.0f);
  clock.Schedule(milliseconds / 1000.0, [context = context, continuation = std::move(continuation)]() mutable {
    if (context)
      context->Post(std::move(continuation));
    else
      continuation();
  });
}

}  // namespace core
