#pragma once

#include <filesystem>
#include <memory>

#include "sdk/analytics/apps_flyer.h"
#include "sdk/analytics/event_channel.h"

namespace sdk {

// The AppsFlyer client: events, currency codes, initialisation (the iOS app id; the developer key
// is a secret and is never written), starts and the service's own log become records of
// "<data>/analytics/appsflyer_events.jsonl", uploaded as "appsflyer". Each startSDK after
// initSDK answers with the settings' attribution, through the callbacks at a later drain of the
// main thread's queue, never once the client is gone.
class AppsFlyerClient : public IAppsFlyer {
 public:
  AppsFlyerClient(AppsFlyerClientSettings settings, const std::filesystem::path& dataFolder,
                  AnalyticsServices services);
  ~AppsFlyerClient() override;

  void setIsDebug(bool debug) override;
  void initSDK(const std::string& devKey, const std::string& appId, IAppsFlyerConversionData* callbacks) override;
  void startSDK() override;
  void sendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
  void setCurrencyCode(const std::string& code) override;
  void AFLog(const std::string& method, const std::string& text) override;

  EventChannel& channel() { return events; }

 private:
  // Shared with the attribution answers under way: they call whatever callbacks are current.
  struct Callbacks {
    IAppsFlyerConversionData* current = nullptr;
  };

  const std::string conversionData;
  const std::string conversionError;
  engine::MainThreadQueue& mainThread;
  EventChannel events;
  bool debug = false;
  std::shared_ptr<Callbacks> callbacks = std::make_shared<Callbacks>();
};

}  // namespace sdk
