#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/resources/records.h"
#include "engine/resources/resources.h"
#include "sdk/analytics/analytics_clients.h"
#include "tests/sdk/analytics/analytics_fixture.h"

namespace sdk {
namespace {

using ::testing::HasSubstr;

// What the game's AppsFlyer callbacks heard.
struct HeardConversion : IAppsFlyerConversionData {
  void onConversionDataSuccess(const std::string& data) override { heard.push_back("success " + data); }
  void onConversionDataFail(const std::string& error) override { heard.push_back("fail " + error); }
  void onAppOpenAttribution(const std::string& data) override { heard.push_back("open " + data); }
  void onAppOpenAttributionFailure(const std::string& error) override { heard.push_back("open fail " + error); }
  std::vector<std::string> heard;
};

class AnalyticsClientsTest : public AnalyticsTest {
 protected:
  std::filesystem::path QueueFile(const char* name) const { return folder / "analytics" / name; }
  // The record without its id and time, which the record tests check.
  static nlohmann::json Shape(nlohmann::json record) {
    EXPECT_TRUE(record.contains("id") && record.contains("time")) << record;
    record.erase("id");
    record.erase("time");
    return record;
  }
};

TEST_F(AnalyticsClientsTest, FirebaseWritesEachEventAndUserPropertyAsARecord) {
  FirebaseAnalyticsClient firebase({}, folder, services());
  firebase.LogEvent("app_open");
  firebase.LogEvent("LevelStarted", "level", std::int64_t{1});
  firebase.LogEvent("Named", "who", std::string("rider"));
  firebase.LogEvent("LevelEnded", EventParameters{{"level", std::int64_t{1}},
                                                   {"attempt", std::int64_t{2}},
                                                   {"playTime", 12.5},
                                                   {"result", std::string("win")}});
  firebase.SetUserProperty("af_campaign", "");
  const auto records = ReadRecords(QueueFile("firebase_events.jsonl"));
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(Shape(records[0]), nlohmann::json::parse(R"({"type":"event","name":"app_open","params":{}})"));
  EXPECT_EQ(Shape(records[1]), nlohmann::json::parse(R"({"type":"event","name":"LevelStarted","params":{"level":1}})"));
  EXPECT_EQ(Shape(records[2]), nlohmann::json::parse(R"({"type":"event","name":"Named","params":{"who":"rider"}})"));
  const auto& ended = records[3]["params"];
  EXPECT_TRUE(ended["level"].is_number_integer());
  EXPECT_TRUE(ended["playTime"].is_number_float());
  EXPECT_EQ(ended["result"], "win");
  EXPECT_EQ(Shape(records[4]), nlohmann::json::parse(R"({"type":"user_property","name":"af_campaign","value":""})"));
  Settle();
}

TEST_F(AnalyticsClientsTest, AppsFlyerAnswersAStartWithTheSettingsAttributionOnALaterDrain) {
  const struct {
    AppsFlyerClientSettings settings;
    std::string heard;
  } cases[] = {
      {{}, R"(success {"af_status":"Organic","is_first_launch":true})"},
      {{.conversionError = "no network"}, "fail no network"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heard);
    AppsFlyerClient appsFlyer(c.settings, folder, services());
    HeardConversion callbacks;
    appsFlyer.initSDK("dev-key-secret", "id123", &callbacks);
    appsFlyer.startSDK();
    EXPECT_TRUE(callbacks.heard.empty()) << "not inside startSDK";
    Settle();
    EXPECT_THAT(callbacks.heard, ::testing::ElementsAre(c.heard));
  }
  const auto records = ReadRecords(QueueFile("appsflyer_events.jsonl"));
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(Shape(records[0]), nlohmann::json::parse(R"({"type":"init","appId":"id123"})"));
  for (const auto& record : records) EXPECT_THAT(record.dump(), Not(HasSubstr("dev-key-secret")));
}

TEST_F(AnalyticsClientsTest, AppsFlyerWritesEventsCurrencyAndItsLog) {
  AppsFlyerClient appsFlyer({}, folder, services());
  appsFlyer.sendEvent("af_purchase", {{"af_revenue", "1.5"}, {"af_currency", "USD"}});
  appsFlyer.setCurrencyCode("USD");
  appsFlyer.AFLog("didReceiveConversionData", "{}");
  const auto records = ReadRecords(QueueFile("appsflyer_events.jsonl"));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(Shape(records[0]), nlohmann::json::parse(
                                   R"({"type":"event","name":"af_purchase","params":{"af_currency":"USD","af_revenue":"1.5"}})"));
  EXPECT_EQ(Shape(records[1]), nlohmann::json::parse(R"({"type":"currency","code":"USD"})"));
  EXPECT_EQ(Shape(records[2]),
            nlohmann::json::parse(R"({"type":"log","method":"didReceiveConversionData","text":"{}"})"));
  Settle();
}

TEST_F(AnalyticsClientsTest, NoAnswerReachesCallbacksOnceTheClientIsGone) {
  HeardConversion callbacks;
  bool facebookDone = false;
  {
    AppsFlyerClient appsFlyer({}, folder, services());
    appsFlyer.initSDK("key", "id", &callbacks);
    appsFlyer.startSDK();
    FacebookAppEventsClient facebook({.appId = "42"}, folder, services());
    facebook.Init([&] { facebookDone = true; });
  }
  Settle();
  EXPECT_TRUE(callbacks.heard.empty());
  EXPECT_FALSE(facebookDone);
}

TEST_F(AnalyticsClientsTest, FacebookInitialisesOnALaterDrainWhenItHasAnAppId) {
  const struct {
    FacebookClientSettings settings;
    bool initialised;
    std::optional<std::string> userId;
  } cases[] = {
      {{.appId = "42", .accessTokenUserId = "user-7"}, true, "user-7"},
      {{.appId = "42"}, true, std::nullopt},
      {{.accessTokenUserId = "user-7"}, false, std::nullopt},
  };
  for (const auto& c : cases) {
    FacebookAppEventsClient facebook(c.settings, folder, services());
    int done = 0;
    facebook.Init([&] {
      ++done;
      EXPECT_EQ(facebook.IsInitialized(), c.initialised) << "already told when done runs";
    });
    EXPECT_FALSE(facebook.IsInitialized());
    EXPECT_FALSE(facebook.CurrentAccessToken());
    Settle();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(facebook.IsInitialized(), c.initialised);
    const auto token = facebook.CurrentAccessToken();
    EXPECT_EQ(token ? std::optional(token->userId) : std::nullopt, c.userId);
  }
}

TEST_F(AnalyticsClientsTest, FacebookWritesActivationsEventsAndPurchases) {
  FacebookAppEventsClient facebook({.appId = "42"}, folder, services());
  facebook.ActivateApp();
  facebook.LogAppEvent("LevelStarted");
  facebook.LogAppEvent("Scored", 1.99f, {{"level", std::int64_t{3}}});
  facebook.LogPurchase(4.99f, "EUR", {{"skin", std::string("red")}, {"fb_transaction_id", std::string("t1")}});
  const auto records = ReadRecords(QueueFile("facebook_events.jsonl"));
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(Shape(records[0]), nlohmann::json::parse(R"({"type":"activate","appId":"42"})"));
  EXPECT_EQ(Shape(records[1]), nlohmann::json::parse(R"({"type":"event","name":"LevelStarted","params":{}})"));
  EXPECT_EQ(Shape(records[2]),
            nlohmann::json::parse(R"({"type":"event","name":"Scored","valueToSum":1.99,"params":{"level":3}})"));
  EXPECT_EQ(Shape(records[3]), nlohmann::json::parse(
                                   R"({"type":"purchase","amount":4.99,"currency":"EUR","params":{"skin":"red","fb_transaction_id":"t1"}})"));
  Settle();
}

TEST(AnalyticsClientSettings, TheShippedRecordsLoadAndBadValuesAreRefusedNamingTheKey) {
  const engine::Resources shipped(std::filesystem::path(VQ_SOURCE_ROOT) / "resources");
  const auto facebook = engine::LoadRecord<FacebookClientSettings>(shipped, "Settings/FacebookClientSettings");
  ASSERT_TRUE(facebook);
  EXPECT_FALSE(facebook->appId.empty());
  EXPECT_EQ(facebook->upload.collectorUrl, "");
  const auto appsFlyer = engine::LoadRecord<AppsFlyerClientSettings>(shipped, "Settings/AppsFlyerClientSettings");
  ASSERT_TRUE(appsFlyer);
  EXPECT_EQ(nlohmann::json::parse(appsFlyer->conversionData),
            nlohmann::json::parse(R"({"af_status":"Organic","is_first_launch":true})"));
  ASSERT_TRUE(engine::LoadRecord<FirebaseClientSettings>(shipped, "Settings/FirebaseClientSettings"));

  const struct {
    const char* json;
    const char* key;
  } bad[] = {
      {R"({"collectorUrl": 5})", "collectorUrl"},
      {R"({"collectorUrl": "file:///etc/passwd"})", "collectorUrl"},
      {R"({"batchSize": 0})", "batchSize"},
      {R"({"batchSize": 2.5})", "batchSize"},
      {R"({"batchSize": 1e30})", "batchSize"},
      {R"({"backoffCapSeconds": "60"})", "backoffCapSeconds"},
      {R"({"backoffCapSeconds": 1e300})", "backoffCapSeconds"},
      {R"({"timeoutSeconds": 0})", "timeoutSeconds"},
      {R"({"timeoutSeconds": null})", "timeoutSeconds"},
      {R"({"appId": ["42"]})", "appId"},
      {R"({"conversionData": "{}"})", "conversionData"},
      {R"({"conversionError": false})", "conversionError"},
      {"[]", "the record"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.json);
    const auto json = nlohmann::json::parse(c.json);
    try {
      if (json.contains("appId"))
        static_cast<void>(json.get<FacebookClientSettings>());
      else if (json.contains("conversionData") || json.contains("conversionError"))
        static_cast<void>(json.get<AppsFlyerClientSettings>());
      else
        static_cast<void>(json.get<FirebaseClientSettings>());
      ADD_FAILURE() << "accepted";
    } catch (const nlohmann::json::exception& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.key));
    }
  }
}

TEST_F(AnalyticsClientsTest, ABadSettingsRecordIsLoggedAndTheDefaultsAreUsed) {
  const auto resources = folder / "resources";
  WriteFile(resources / "Settings" / "FacebookClientSettings.json", R"({"appId": 42})");
  engine::ScopedLogCapture log;
  AnalyticsClients clients(engine::Resources(resources), folder, services());
  const auto errors = log->Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("FacebookClientSettings"));
  EXPECT_THAT(errors[0], HasSubstr("appId"));
  clients.facebook.Init({});
  Settle();
  EXPECT_FALSE(clients.facebook.IsInitialized());
}

}  // namespace
}  // namespace sdk
