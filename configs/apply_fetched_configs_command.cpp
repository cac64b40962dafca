#include "configs/apply_fetched_configs_command.h"

#include <exception>

#include "configs/fetching/resources_configs.h"
#include "configs/filling/property_fill_error.h"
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
  } catch (const RequiredConfigError& error) {
    // Not even the game's own text gives a value it can run with: the game stops here rather
    // than fail later where the value is used.
    std::string texts;
    for (const auto& key : error.keys())
      texts += (texts.empty() ? "" : ", ") + LocalConfigTextPath(key.key, key.isMultiConfig);
    const bool one = error.keys().size() == 1;
    engine::Log::Error("The game cannot start: {0} {1} {2} no usable value, not even in the game's own {3} {4}: {5}",
                       one ? "config" : "configs", RequiredConfigError::Quoted(error.keys()), one ? "has" : "have",
                       one ? "text" : "texts", texts, error.reason());
    platform->NotifyQuit();
    co_return;  // the start sequence stops at this command
  } catch (...) {
    engine::Log::Exception(std::current_exception());
  }
  Release();  // may destroy this command: nothing after it touches a member
}

}  // namespace configs
