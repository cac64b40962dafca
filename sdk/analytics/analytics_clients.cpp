/*
 * Builds the three analytics clients from their settings records and winds their uploads down at
 * quit. FlushUploads starts a flush on every channel, then drains the main thread's queue until no
 * channel is flushing or the time is up. StopUploads comes after it and ends whatever is still
 * under way.
 */
#include "sdk/analytics/analytics_clients.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

#include "engine/log/log.h"
#include "engine/loop/main_thread_queue.h"
#include "engine/resources/records.h"
#include "engine/resources/resource_error.h"

namespace sdk {
namespace {

template <class Settings>
Settings LoadSettings(const engine::Resources& resources, const std::string& name) {
  try {
    // An absent record gives an empty optional and so the defaults without a log line; only a
    // ResourceError is caught and logged.
    return engine::LoadRecord<Settings>(resources, "Settings/" + name).value_or(Settings{});
  } catch (const engine::ResourceError& error) {
    engine::Log::Error("{0}; the defaults are used", error.what());
    return Settings{};
  }
}

}  // namespace

AnalyticsClients::AnalyticsClients(const engine::Resources& resources, const std::filesystem::path& dataFolder,
                                   AnalyticsServices services)
    : firebase(LoadSettings<FirebaseClientSettings>(resources, "FirebaseClientSettings"), dataFolder, services),
      appsFlyer(LoadSettings<AppsFlyerClientSettings>(resources, "AppsFlyerClientSettings"), dataFolder, services),
      facebook(LoadSettings<FacebookClientSettings>(resources, "FacebookClientSettings"), dataFolder, services),
      mainThread(services.mainThread) {}

void AnalyticsClients::FlushUploads(double wallSeconds) {
  // Written as a negation so that NaN returns here as well as zero and negative times.
  if (!(wallSeconds > 0)) return;
  const std::array<EventChannel*, 3> channels{&firebase.channel(), &appsFlyer.channel(), &facebook.channel()};
  // All channels start before the wait, so their uploads overlap and share the one time limit
  // instead of each waiting its turn.
  for (EventChannel* channel : channels) channel->BeginFlush();
  using Clock = std::chrono::steady_clock;
  // An hour at most: a bound past any quit's patience cannot overflow the clock.
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(std::min(wallSeconds, 3600.0)));
  // Asked again after each drain, because the answers run there are what send the next batch or
  // end a channel's flush.
  while (std::any_of(channels.begin(), channels.end(), [](const EventChannel* channel) { return channel->Flushing(); })) {
    const double left = std::chrono::duration<double>(end - Clock::now()).count();
    if (left <= 0) return;
    // The answers come back through the queue: sleep until one does.
    if (mainThread.WaitForWork(left)) mainThread.Drain();
  }
}

void AnalyticsClients::StopUploads() {
  firebase.channel().StopUploads();
  appsFlyer.channel().StopUploads();
  facebook.channel().StopUploads();
}

}  // namespace sdk
