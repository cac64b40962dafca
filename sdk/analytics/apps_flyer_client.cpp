/*
 * Turns each service call into a record on the event channel, and answers startSDK with the
 * attribution given in the settings. The answer is posted to the main thread's queue rather than
 * called directly. It reaches the game through a small shared holder of the callbacks pointer,
 * which initSDK replaces and the destructor clears.
 */
#include "sdk/analytics/apps_flyer_client.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/loop/main_thread_queue.h"

namespace sdk {

AppsFlyerClient::AppsFlyerClient(AppsFlyerClientSettings settings, const std::filesystem::path& dataFolder,
                                 AnalyticsServices services)
    : conversionData(std::move(settings.conversionData)), conversionError(std::move(settings.conversionError)),
      mainThread(services.mainThread),
      events("appsflyer", dataFolder / "analytics" / "appsflyer_events.jsonl", std::move(settings.upload), services) {}

AppsFlyerClient::~AppsFlyerClient() { callbacks->current = nullptr; }

void AppsFlyerClient::setIsDebug(bool on) { debug = on; }

void AppsFlyerClient::initSDK(const std::string& devKey, const std::string& appId,
                              IAppsFlyerConversionData* conversionCallbacks) {
  if (devKey.empty()) engine::Log::Warning("AppsFlyer is initialised without a developer key");
  // Answers already posted but not yet run go to the new callbacks; a null pointer makes them do
  // nothing.
  callbacks->current = conversionCallbacks;
  auto record = events.NewRecord("init");
  record["appId"] = appId;
  events.Write(record);
}

void AppsFlyerClient::startSDK() {
  // The start is recorded even before initSDK; only the attribution answer is skipped then.
  events.Write(events.NewRecord("start"));
  if (callbacks->current == nullptr) {
    engine::Log::Warning("AppsFlyer is started before it is initialised: no attribution comes");
    return;
  }
  // The texts are copied into the job and the holder is held weakly, so the job never touches the
  // client itself. A non-empty error wins over the data.
  mainThread.Post([weak = std::weak_ptr<Callbacks>(callbacks), data = conversionData, error = conversionError] {
    const auto alive = weak.lock();
    if (!alive || alive->current == nullptr) return;
    if (error.empty())
      alive->current->onConversionDataSuccess(data);
    else
      alive->current->onConversionDataFail(error);
  });
}

void AppsFlyerClient::sendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  auto record = events.NewRecord("event");
  record["name"] = name;
  // Made an object first, so an event without values still carries "params":{} instead of lacking
  // the member.
  record["params"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) record["params"][key] = value;
  events.Write(record);
}

void AppsFlyerClient::setCurrencyCode(const std::string& code) {
  auto record = events.NewRecord("currency");
  record["code"] = code;
  events.Write(record);
}

void AppsFlyerClient::AFLog(const std::string& method, const std::string& text) {
  // The debug switch affects only the game's log; the record is written either way.
  if (debug) engine::Log::Info("AppsFlyer {0}: {1}", method, text);
  auto record = events.NewRecord("log");
  record["method"] = method;
  record["text"] = text;
  events.Write(record);
}

}  // namespace sdk
