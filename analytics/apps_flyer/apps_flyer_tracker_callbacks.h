#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "sdk/analytics/apps_flyer.h"
#include "sdk/analytics/firebase_analytics.h"

namespace analytics {

struct AfAttributionData;

// Hears AppsFlyer's attribution answers and copies the conversion data into Firebase: the first
// open and the campaign as events, the attribution as user properties. It lives on the
// "AppsFlyerObject", kept across scene loads. Main thread only.
class AppsFlyerTrackerCallbacks : public engine::Component, public sdk::IAppsFlyerConversionData {
 public:
  static constexpr const char* kObjectName = "AppsFlyerObject";

  void Awake() override;
  // Firebase may be missing: the conversion data then says so in the log and goes no further.
  void Connect(std::shared_ptr<sdk::IAppsFlyer> appsFlyer, std::shared_ptr<sdk::IFirebaseAnalytics> firebase);

  // Any failure (malformed data, a client that throws) is logged and ends the handling; data
  // that does not read sends nothing.
  void onConversionDataSuccess(const std::string& conversionData) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& attributionData) override;
  void onAppOpenAttributionFailure(const std::string& error) override;

 private:
  void CopyToFirebase(const AfAttributionData& data);
  void Log(const char* method, const std::string& text);

  std::shared_ptr<sdk::IAppsFlyer> appsFlyer;
  std::shared_ptr<sdk::IFirebaseAnalytics> firebase;
};

// What the AppsFlyer client holds on to: it passes each answer to the callbacks component while
// that still exists and drops it afterwards, so the client never calls into a destroyed object.
class AppsFlyerCallbacksRelay : public sdk::IAppsFlyerConversionData {
 public:
  explicit AppsFlyerCallbacksRelay(AppsFlyerTrackerCallbacks& callbacks) : callbacks(callbacks) {}

  void onConversionDataSuccess(const std::string& conversionData) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& attributionData) override;
  void onAppOpenAttributionFailure(const std::string& error) override;

 private:
  engine::Ref<AppsFlyerTrackerCallbacks> callbacks;
};

}  // namespace analytics
