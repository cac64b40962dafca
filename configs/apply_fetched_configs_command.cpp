#include "configs/apply_fetched_configs_command.h"

#include <exception>

#include "core/async/async_tools.h"
#include "engine/log/log.h"
#include "engine/loop/awaiters.h"

namespace configs {
namespace {

// Ends on the clock's timer thread.
engine::Task<void> WallClockDelay(engine::Clock& clock, double seconds) {
  co_await engine::Delay(clock, seconds, nullptr);
}

}  // namespace

void ApplyFetchedConfigsCommand::Execute() {
  Retain();
  StartTask([this] { return WaitAndFill(); });  // ends with Release, or with the command
}

engine::Task<void> ApplyFetchedConfigsCommand::WaitAndFill() {
  try {
    waitingTask = remoteFetcher->WaitFor(WallClockDelay(*wait->wallClock, wait->seconds));
    co_await waitingTask.Finished();
    // The wait may end on a worker thread; a failure of it surfaces here, on the main thread.
    co_await core::AsyncTools::ToMainThread();
    waitingTask.Result();
    for (const auto& configurable : configurableProvider->Configurables()) configTypeFiller->Fill(configurable);
  } catch (...) {
    engine::Log::Exception(std::current_exception());
  }
  Release();  // may destroy this command: nothing after it touches a member
}

}  // namespace configs
