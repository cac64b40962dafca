#pragma once

#include <map>
#include <string>

namespace sdk {

// Receives the AppsFlyer service's attribution answers, on the main thread.
class IAppsFlyerConversionData {
 public:
  virtual ~IAppsFlyerConversionData() = default;
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;  // a JSON object
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

// The AppsFlyer service's client, as the game calls it. Main thread only.
class IAppsFlyer {
 public:
  virtual ~IAppsFlyer() = default;

  virtual void setIsDebug(bool debug) = 0;
  // `callbacks` must stay until the client goes, or until it is initialised again.
  virtual void initSDK(const std::string& devKey, const std::string& appId, IAppsFlyerConversionData* callbacks) = 0;
  virtual void startSDK() = 0;
  virtual void sendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
  virtual void setCurrencyCode(const std::string& code) = 0;
  // The service's own log.
  virtual void AFLog(const std::string& method, const std::string& text) = 0;
};

}  // namespace sdk
