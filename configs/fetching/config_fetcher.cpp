#include "configs/fetching/config_fetcher.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/loop/continuation.h"
#include "engine/loop/coroutine.h"
#include "sdk/remote_config/indexed_texts.h"

namespace configs {
namespace {

using engine::Log;

constexpr const char* kStartedOnce =
    "One instance of ConfigFetcher should only be started once! Beware that a lot of other parts of code "
    "could be already using the values provided by the first run. Hence getting other values will lead to "
    "inconsistencies in config values.";
constexpr const char* kNotStarted = "You should call StartFetching first";
constexpr const char* kNotReady =
    "You should not call this method until the end of the fetching process. Use WaitFor to wait for it to "
    "finish.Providing you with default values here may lead to inconsistencies between default and "
    "server-config values!";

// Our keys are ASCII, where the invariant culture's lower case is plain ASCII lower case.
std::string ToLowerInvariant(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view whiteSpace = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(whiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

// Keys in first-insertion order; writing a known key keeps its place.
using ConfigTable = sdk::IndexedTexts;

// The end of one WaitFor. The fetch's handling and the time-out both end it; the first resumes
// the waiting coroutine, the later one finds it ended and does nothing.
class WaitEnd {
 public:
  void End() {
    engine::Continuation waiting;
    {
      std::lock_guard lock(mutex);
      if (ended) return;
      ended = true;
      waiting = std::exchange(waiter, {});
    }
    waiting();
  }

  struct Awaiter {
    WaitEnd& end;
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    bool await_suspend(engine::coro::coroutine_handle<Promise> awaiting) {
      std::lock_guard lock(end.mutex);
      if (end.ended) return false;
      end.waiter = engine::Continuation::Of(awaiting);
      return true;
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() { return Awaiter{*this}; }

 private:
  std::mutex mutex;
  bool ended = false;
  engine::Continuation waiter;  // dropped unresumed, it destroys the waiting task
};

}  // namespace

namespace detail {

// Everything a fetcher, its running fetch and its waits share. One mutex guards the table and
// the flags, so the completion handler and the time-out handler decide one after the other, and
// readers never see a table being written.
class FetcherState {
 public:
  explicit FetcherState(std::shared_ptr<IConfigServiceWrapper> wrapper) : wrapper(std::move(wrapper)) {}

  IConfigServiceWrapper& Wrapper() const { return *wrapper; }
  bool IsLoaded() const { return isLoaded.load(std::memory_order_acquire); }

  void MarkStarted() {
    std::lock_guard lock(mutex);
    wasStarted = true;
  }
  void RequireNotStarted() const {
    std::lock_guard lock(mutex);
    if (wasStarted) throw std::logic_error(kStartedOnce);
  }
  void RequireStarted() const {
    std::lock_guard lock(mutex);
    if (!wasStarted) throw std::logic_error(kNotStarted);
  }

  void SetDefault(const ConfigPairs& pairs) {
    std::lock_guard lock(mutex);
    if (wasStarted) throw std::logic_error(kStartedOnce);
    wasProvidedWithDefaultValues = true;
    for (const auto& [key, value] : pairs) configs.Set(ToLowerInvariant(key), value);
  }

  // Runs once the fetch task has ended. The service's values are read into a table of their own
  // without the lock, so a large answer never holds off the time-out; the lock is taken to decide,
  // in one step with the time-out, whether the fetch was in time, and then to put that table in.
  // A fetch that is in time stores all its values before anyone reads; one that is late stores
  // nothing.
  void HandleCompletion(bool cancelled, std::exception_ptr failure) {
    Log::Info("Fetch over.");
    std::optional<ConfigTable> fetched;
    if (!cancelled && !failure && !TimedOut()) {
      try {
        fetched = ReadFetchedValues();
      } catch (...) {
        failure = std::current_exception();  // values that cannot be read are a failed fetch
      }
    }
    bool loaded, timedOut;
    {
      std::lock_guard lock(mutex);
      timedOut = wasFetchingTimedOut;
      loaded = fetched && !timedOut;
      if (loaded) configs = std::move(*fetched);
      SetIsLoaded(loaded);
    }
    if (!loaded) {
      Log::Error("Remote config loading error: canceled = {0}, faulted = {1}, timedOut = {2}",
                 TrueOrFalse(cancelled), TrueOrFalse(failure != nullptr), TrueOrFalse(timedOut));
      if (failure) wrapper->LogExceptionDetails(failure);
    }
    std::lock_guard lock(mutex);
    if (wasProvidedWithDefaultValues) SetIsLoaded(true);
  }

  void HandleTimeOut() {
    std::lock_guard lock(mutex);
    if (IsLoaded()) return;
    Log::Warning("Configs fetching timeout reached.");
    wasFetchingTimedOut = true;
  }

  // The fetch and its handler are over: wakes Wait and the pending WaitFors.
  void MarkHandled() {
    std::vector<std::function<void()>> waiting;
    {
      std::lock_guard lock(mutex);
      fetchHandled = true;
      waiting.swap(onHandled);
    }
    handled.notify_all();
    for (auto& then : waiting) then();
  }
  // Runs `then` once the fetch has been handled: now, if it already has.
  void WhenHandled(std::function<void()> then) {
    {
      std::lock_guard lock(mutex);
      if (!fetchHandled) {
        onHandled.push_back(std::move(then));
        return;
      }
    }
    then();
  }
  void WaitUntilHandled() {
    std::unique_lock lock(mutex);
    if (!wasStarted) throw std::logic_error(kNotStarted);
    handled.wait(lock, [this] { return fetchHandled; });
  }

  ConfigPairs AllPairs() const {
    std::lock_guard lock(mutex);
    return configs.Entries();
  }

  std::string ValueOf(const std::string& key) const {
    std::lock_guard lock(mutex);
    RequireReadable();
    const std::string lowered = ToLowerInvariant(key);
    if (const std::string* value = configs.Find(lowered)) return *value;
    std::vector<std::string> keys;
    for (const auto& entry : configs.Entries()) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    std::string available;
    for (std::size_t i = 0; i < keys.size(); ++i) available += (i == 0 ? "" : ", ") + keys[i];
    throw ConfigKeyNotFound("Config of " + lowered + " wasn't found. Available configs are: " + available);
  }

  std::string JoinedArraysOf(const std::string& key) const {
    std::lock_guard lock(mutex);
    RequireReadable();
    const std::string prefix = ToLowerInvariant(key);
    std::string joined = "[";
    for (const auto& [name, value] : configs.Entries()) {
      if (!name.starts_with(prefix)) continue;
      const std::string_view array = Trim(value);
      if (array.empty()) continue;
      const std::string_view elements = array.substr(1, array.size() - 2);  // without its brackets
      // An empty array adds nothing: its lone comma would make the joined text invalid JSON.
      if (Trim(elements).empty()) continue;
      joined.append(elements);
      joined += ',';
    }
    if (joined.size() > 1) joined.pop_back();
    return joined += ']';
  }

 private:
  bool TimedOut() const {
    std::lock_guard lock(mutex);
    return wasFetchingTimedOut;
  }

  // The defaults with the service's values over them, in a table of their own.
  ConfigTable ReadFetchedValues() const {
    wrapper->ApplyFetched();
    ConfigTable table;
    {
      std::lock_guard lock(mutex);
      table = configs;  // the defaults: a few dozen keys
    }
    const std::vector<std::string> keys = wrapper->GetKeys("");
    table.Reserve(table.Entries().size() + keys.size());
    for (const auto& key : keys)
      table.Set(ToLowerInvariant(key), wrapper->GetValue(key, "")->StringValue());
    return table;
  }

  void SetIsLoaded(bool value) {
    Log::Info("Setting Fetcher IsLoaded to {0}", TrueOrFalse(value));
    isLoaded.store(value, std::memory_order_release);
  }
  void RequireReadable() const {
    if (!IsLoaded() && !wasFetchingTimedOut) throw std::logic_error(kNotReady);
  }

  const std::shared_ptr<IConfigServiceWrapper> wrapper;
  mutable std::mutex mutex;
  std::condition_variable handled;
  ConfigTable configs;
  bool wasStarted = false;
  bool wasProvidedWithDefaultValues = false;
  bool wasFetchingTimedOut = false;
  bool fetchHandled = false;
  std::atomic<bool> isLoaded{false};  // written under the mutex; read without it
  std::vector<std::function<void()>> onHandled;
};

}  // namespace detail

namespace {

using detail::FetcherState;

engine::Task<void> AlreadyFailed(std::exception_ptr failure) {
  std::rethrow_exception(failure);
  co_return;
}

// The completion handler runs on the thread the fetch finished on.
engine::Task<void> FetchThenHandle(std::shared_ptr<FetcherState> state, engine::Task<void> fetch) {
  co_await fetch.Finished();
  bool cancelled = false;
  std::exception_ptr failure;
  try {
    fetch.Result();
  } catch (const FetchCancelled&) {
    cancelled = true;
  } catch (...) {
    failure = std::current_exception();
  }
  // A service whose keys or values cannot be read must not leave Wait blocked for good.
  try {
    state->HandleCompletion(cancelled, failure);
  } catch (...) {
    Log::Exception(std::current_exception());
  }
  state->MarkHandled();
}

engine::Task<void> TimeOutAfter(engine::Task<void> delay, std::shared_ptr<FetcherState> state,
                                std::shared_ptr<WaitEnd> end) {
  co_await delay.Finished();
  state->HandleTimeOut();
  end->End();
}

engine::Task<void> WaitForFetchOrDelay(std::shared_ptr<FetcherState> state, engine::Task<void> delay) {
  state->RequireStarted();
  if (state->IsLoaded()) {
    Log::Info("Configs are already loaded, not waiting.");
    co_return;
  }
  auto end = std::make_shared<WaitEnd>();
  TimeOutAfter(std::move(delay), state, end);  // runs on by itself until the delay ends
  state->WhenHandled([end] { end->End(); });
  co_await *end;
}

}  // namespace

ConfigFetcher::ConfigFetcher(std::shared_ptr<IConfigServiceWrapper> serviceWrapper)
    : state(std::make_shared<FetcherState>(std::move(serviceWrapper))) {}

ConfigFetcher::~ConfigFetcher() = default;

void ConfigFetcher::StartFetching() {
  state->RequireNotStarted();
  engine::Task<void> fetch;
  try {
    fetch = state->Wrapper().FetchAsync();
  } catch (...) {
    fetch = AlreadyFailed(std::current_exception());
  }
  fetchingTask = FetchThenHandle(state, std::move(fetch));
  state->MarkStarted();
}

void ConfigFetcher::SetDefault(const ConfigPairs& keyValuePairs) { state->SetDefault(keyValuePairs); }

engine::Task<void> ConfigFetcher::WaitFor(engine::Task<void> delay) {
  return WaitForFetchOrDelay(state, std::move(delay));
}

void ConfigFetcher::Wait() { state->WaitUntilHandled(); }

ConfigPairs ConfigFetcher::GetAllConfigPairs() { return state->AllPairs(); }

bool ConfigFetcher::IsLoaded() const { return state->IsLoaded(); }

std::string ConfigFetcher::GetConfigOf(const std::string& key) { return state->ValueOf(key); }

std::string ConfigFetcher::GetMultiConfigOf(const std::string& key) { return state->JoinedArraysOf(key); }

IConfigServiceWrapper& ConfigFetcher::ServiceWrapper() const { return state->Wrapper(); }

}  // namespace configs
