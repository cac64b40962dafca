#pragma once

#include <filesystem>

#include "sdk/analytics/apps_flyer_client.h"
#include "sdk/analytics/facebook_app_events_client.h"
#include "sdk/analytics/firebase_analytics_client.h"

namespace engine {
class MainThreadQueue;
class Resources;
}  // namespace engine

namespace sdk {

// The three analytics clients of a game, their queues in `dataFolder`/analytics, their settings
// from the records Settings/FirebaseClientSettings, AppsFlyerClientSettings and
// FacebookClientSettings (a missing one gives the defaults; a bad one is logged, naming the
// file and the key, and gives them too: analytics never stop the game).
struct AnalyticsClients {
  AnalyticsClients(const engine::Resources& resources, const std::filesystem::path& dataFolder,
                   AnalyticsServices services);

  // At a normal quit, before StopUploads: lets the uploads send what is queued for at most
  // `wallSeconds` of wall time, sleeping on the main thread's queue (running what is posted there)
  // until every queue is sent or its collector fails. Returns at once when no collector is set or
  // nothing is queued; what is not sent stays in the queue files for the next start. Main thread,
  // once the frame loop has stopped.
  void FlushUploads(double wallSeconds);
  // Ends the uploads under way and any retry, before the pool stops at quit.
  void StopUploads();

  FirebaseAnalyticsClient firebase;
  AppsFlyerClient appsFlyer;
  FacebookAppEventsClient facebook;

 private:
  engine::MainThreadQueue& mainThread;
};

}  // namespace sdk
