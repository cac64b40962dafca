#include "sdk/analytics/analytics_clients.h"

#include <string>

#include "engine/log/log.h"
#include "engine/resources/records.h"
#include "engine/resources/resource_error.h"

namespace sdk {
namespace {

template <class Settings>
Settings LoadSettings(const engine::Resources& resources, const std::string& name) {
  try {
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
      facebook(LoadSettings<FacebookClientSettings>(resources, "FacebookClientSettings"), dataFolder, services) {}

void AnalyticsClients::StopUploads() {
  firebase.channel().StopUploads();
  appsFlyer.channel().StopUploads();
  facebook.channel().StopUploads();
}

}  // namespace sdk
