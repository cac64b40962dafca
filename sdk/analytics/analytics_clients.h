#pragma once

#include <filesystem>

#include "sdk/analytics/apps_flyer_client.h"
#include "sdk/analytics/facebook_app_events_client.h"
#include "sdk/analytics/firebase_analytics_client.h"

namespace engine {
class Resources;
}

namespace sdk {

// The three analytics clients of a game, their queues in `dataFolder`/analytics, their settings
// from the records Settings/FirebaseClientSettings, AppsFlyerClientSettings and
// FacebookClientSettings (a missing one gives the defaults; a bad one is logged, naming the
// file and the key, and gives them too: analytics never stop the game).
struct AnalyticsClients {
  AnalyticsClients(const engine::Resources& resources, const std::filesystem::path& dataFolder,
                   AnalyticsServices services);

  // Ends the uploads under way and any retry, before the pool stops at quit.
  void StopUploads();

  FirebaseAnalyticsClient firebase;
  AppsFlyerClient appsFlyer;
  FacebookAppEventsClient facebook;
};

}  // namespace sdk
