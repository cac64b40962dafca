/*
 * Calls the three platforms directly, without the hub, and checks how each turns game events and
 * purchases into calls on its client. Firebase gets typed values and no purchases, AppsFlyer gets
 * texts and drops one event name, and Facebook gets nothing until its service is initialised. A
 * shared map of value kinds and a shared set of event forms feed several of the tests, so the
 * differences they show lie in the platforms.
 */
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/apps_flyer/apps_flyer_platform.h"
#include "analytics/facebook/facebook_analytics_platform.h"
#include "analytics/firebase/firebase_analytics_platform.h"
#include "engine/log/capture.h"
#include "tests/analytics/recording_clients.h"

namespace analytics {
namespace {

using testing::RecordingAppsFlyer;
using testing::RecordingFacebook;
using testing::RecordingFirebase;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every kind of value a parameter may hold.
ParameterMap EveryKind() {
  // The long, 1 shifted by 40, is 1099511627776 and would not fit in 32 bits. 42.5 and 0.25 are
  // exact in binary, so widening the float to double changes nothing and the tests can compare
  // exactly.
  return Parameters::Value()
      .Add("long", std::int64_t{1} << 40)
      .Add("int", 7)
      .Add("float", 42.5F)
      .Add("double", 0.25)
      .Add("decimal", Decimal("4.99"))
      .Add("text", "Win")
      .Add("object", ObjectValue("True"))
      .Dictionary();
}

// The four game-event forms: a map of every kind, the name alone, an int and a text, each under
// its own name unless `name` names them all.
void TrackEveryForm(IAnalyticsPlatform& platform, const std::optional<std::string>& name = std::nullopt) {
  // With a name given, all four calls use it, which lets a test show that a filter on the name
  // holds for each form.
  platform.TrackGameEvent(name.value_or("LevelEnded"), EveryKind());
  platform.TrackGameEvent(name.value_or("Opened"));
  platform.TrackGameEvent(name.value_or("Coins"), "amount", 3);
  platform.TrackGameEvent(name.value_or("Skin"), "name", std::string("Red"));
}

TEST(FirebasePlatformTest, ParametersBecomeLongsDoublesAndTextsInTheirOrder) {
  engine::ScopedLogCapture log;
  auto firebase = std::make_shared<RecordingFirebase>();
  FirebaseAnalyticsPlatform platform(firebase);
  EXPECT_THAT(platform.Tags(), ElementsAre("firebase", "fr"));
  platform.TrackGameEvent("LevelEnded", EveryKind());
  // Integers of either width arrive as std::int64_t, floats and decimals as double, and the rest
  // as texts; the object ends as its text form, True.
  const sdk::EventParameters expected{
      {"long", std::int64_t{1} << 40}, {"int", std::int64_t{7}}, {"float", 42.5},  {"double", 0.25},
      {"decimal", 4.99},               {"text", std::string("Win")}, {"object", std::string("True")},
  };
  EXPECT_THAT(firebase->events, ElementsAre(RecordingFirebase::Event{"LevelEnded", expected}));
  EXPECT_TRUE(log->Contains("Track event: LevelEnded"));
}

TEST(FirebasePlatformTest, TheShortFormsLogTheirOneParameterAndPurchasesAreNotFirebases) {
  auto firebase = std::make_shared<RecordingFirebase>();
  FirebaseAnalyticsPlatform platform(firebase);
  platform.TrackGameEvent("Opened");
  platform.TrackGameEvent("Coins", "amount", 3);
  platform.TrackGameEvent("Skin", "name", std::string("Red"));
  // Leaves no trace in the events below, which hold just the three game events.
  platform.TrackBusinessEvent("USD", Decimal("1.99"), SpendingInfo("skin", "red"), "", "", "t1");
  EXPECT_THAT(firebase->events, ElementsAre(RecordingFirebase::Event{"Opened", {}},
                                            RecordingFirebase::Event{"Coins", {{"amount", std::int64_t{3}}}},
                                            RecordingFirebase::Event{"Skin", {{"name", std::string("Red")}}}));
}

TEST(AppsFlyerPlatformTest, ValuesGoAsTextsAndTotalSecondsNeverGoesInAnyForm) {
  auto appsFlyer = std::make_shared<RecordingAppsFlyer>();
  AppsFlyerPlatform platform(appsFlyer);
  EXPECT_THAT(platform.Tags(), ElementsAre("af", "appsflyer"));
  // The forms are separate methods, so the name has to be filtered in each; the later call with
  // other names shows that the events would otherwise arrive.
  TrackEveryForm(platform, "TotalSeconds");
  EXPECT_THAT(appsFlyer->events, IsEmpty());

  TrackEveryForm(platform);
  using Values = std::map<std::string, std::string>;
  const Values everyKind{{"long", "1099511627776"}, {"int", "7"},     {"float", "42.5"},   {"double", "0.25"},
                         {"decimal", "4.99"},       {"text", "Win"}, {"object", "True"}};
  EXPECT_THAT(appsFlyer->events, ElementsAre(std::pair{std::string("LevelEnded"), everyKind},
                                             std::pair{std::string("Opened"), Values{}},
                                             std::pair{std::string("Coins"), Values{{"amount", "3"}}},
                                             std::pair{std::string("Skin"), Values{{"name", "Red"}}}));
}

TEST(AppsFlyerPlatformTest, APurchaseSetsTheCurrencyAndSendsTheRevenueDigitForDigit) {
  auto appsFlyer = std::make_shared<RecordingAppsFlyer>();
  AppsFlyerPlatform platform(appsFlyer);
  platform.TrackBusinessEvent("EUR", Decimal("1234567.10"), SpendingInfo("skin", "red_bike"), "cart", "receipt", "GPA.1");
  EXPECT_THAT(appsFlyer->calls, ElementsAre("setCurrencyCode EUR"));
  // The revenue keeps its last zero because the Decimal goes as text; through a double, 1234567.10
  // would lose it. The currency is sent twice, as a setting of the client and in the event, while
  // the cart and receipt texts are not passed on.
  const std::map<std::string, std::string> expected{
      {"af_currency", "EUR"},       {"af_revenue", "1234567.10"},   {"af_quantity", "1"},
      {"af_content_type", "skin"},  {"af_content_id", "red_bike"},  {"af_receipt_id", "GPA.1"},
  };
  EXPECT_THAT(appsFlyer->events, ElementsAre(std::pair{std::string("af_purchase"), expected}));
}

TEST(FacebookPlatformTest, NothingIsSentWhileTheServiceIsNotInitialised) {
  auto facebook = std::make_shared<RecordingFacebook>();
  FacebookAnalyticsPlatform platform(facebook);
  EXPECT_THAT(platform.Tags(), ElementsAre("Facebook", "fb"));
  // The recording client starts uninitialised, and both the four event forms and the purchase are
  // dropped without throwing.
  TrackEveryForm(platform);
  platform.TrackBusinessEvent("USD", Decimal("1.99"), SpendingInfo("skin", "red"), "", "", "t1");
  EXPECT_THAT(facebook->events, IsEmpty());
  EXPECT_THAT(facebook->purchases, IsEmpty());
}

TEST(FacebookPlatformTest, OnceInitialisedEventsAndPurchasesGoWithTheirParameters) {
  auto facebook = std::make_shared<RecordingFacebook>();
  facebook->initialized = true;
  FacebookAnalyticsPlatform platform(facebook);
  platform.TrackGameEvent("Opened");
  platform.TrackGameEvent("Coins", "amount", 3);
  platform.TrackGameEvent("Skin", "name", std::string("Red"));
  EXPECT_THAT(facebook->events,
              ElementsAre(RecordingFacebook::Event{"Opened", std::nullopt, {}},
                          RecordingFacebook::Event{"Coins", std::nullopt, {{"amount", std::int64_t{3}}}},
                          RecordingFacebook::Event{"Skin", std::nullopt, {{"name", std::string("Red")}}}));
  platform.TrackBusinessEvent("USD", Decimal("1.99"), SpendingInfo("skin", "red"), "", "", "t1");
  // The first SpendingInfo text becomes a parameter name and the second its value, so skin and red
  // end as one pair next to the transaction id. The price goes as a float, which is why it is
  // compared with 1.99F.
  EXPECT_THAT(facebook->purchases,
              ElementsAre(RecordingFacebook::Purchase{
                  1.99F, "USD", {{"skin", std::string("red")}, {"fb_transaction_id", std::string("t1")}}}));
}

}  // namespace
}  // namespace analytics
