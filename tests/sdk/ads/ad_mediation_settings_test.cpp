/*
 * Checks how ad settings are read from JSON: which fields have defaults, which values are refused
 * and how the refusal is reported. Converting a JSON value throws an exception that names the
 * offending field, while LoadAdMediationSettings catches the trouble, logs it and returns settings
 * without the key. One test reads the record shipped with the game, so a bad edit to that file
 * fails here.
 */
#include "sdk/ads/ad_mediation_settings.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log/capture.h"
#include "engine/resources/records.h"
#include "tests/engine/platform/temp_folder.h"

namespace sdk {
namespace {

// Both steps throw nlohmann::json exceptions. The texts in these tests are all well-formed JSON,
// so a refusal comes from the conversion and not from the parser.
AdMediationSettings Read(const std::string& json) { return nlohmann::json::parse(json).get<AdMediationSettings>(); }

TEST(AdMediationSettings, OnlyTheKeyIsRequired) {
  // Upper and lower case hex digits may be mixed in a key.
  const auto settings = Read(R"({"appKey": "0BadC0de"})");
  EXPECT_EQ(settings.appKey, "0BadC0de");
  EXPECT_EQ(settings.fillRate, 1);
  EXPECT_EQ(settings.loadLatencySeconds, 2);
  EXPECT_EQ(settings.adSeconds, 5);
  EXPECT_EQ(settings.closeButtonSeconds, 3);
  EXPECT_TRUE(settings.placements.empty());

  // Values at the edge of what is accepted: no latency at all, and a close button that appears
  // just as the ad ends, 30 of 30 seconds.
  const auto full = Read(R"({"appKey": "12345678", "fillRate": 0.25, "loadLatencySeconds": 0, "adSeconds": 30,
                             "closeButtonSeconds": 30, "seed": 7, "placements": {"A": {"maxPerSession": 2}}})");
  EXPECT_EQ(full.fillRate, 0.25);
  EXPECT_EQ(full.loadLatencySeconds, 0);
  EXPECT_EQ(full.closeButtonSeconds, 30);
  EXPECT_EQ(full.seed, 7u);
  EXPECT_EQ(full.placements.at("A").maxPerSession, 2u);
}

TEST(AdMediationSettings, ABadRecordIsRefusedNamingTheField) {
  // Too long for a placement name; the error then names the placements field, not the name itself.
  const std::string longName(200, 'p');
  // Some cases fail against a default: adSeconds 2 is refused because the close button stays at 3,
  // so closeButtonSeconds is named although the record never sets it, and a button at 6 exceeds
  // the default ad of 5. Unknown keys such as fillrate or minGap are refused too, so a misspelt
  // field cannot quietly leave the default in force.
  const struct {
    std::string json;
    const char* field;
  } cases[] = {
      {"[]", "AdMediationSettings"},
      {"{}", "appKey"},
      {R"({"appKey": null})", "appKey"},
      {R"({"appKey": 12345678})", "appKey"},
      {R"({"appKey": "1234567g"})", "appKey"},
      {R"({"appKey": "123456789"})", "appKey"},
      {R"({"appKey": "12345678", "fillRate": "1"})", "fillRate"},
      {R"({"appKey": "12345678", "fillRate": true})", "fillRate"},
      {R"({"appKey": "12345678", "fillRate": 1.5})", "fillRate"},
      {R"({"appKey": "12345678", "fillRate": -0.1})", "fillRate"},
      {R"({"appKey": "12345678", "loadLatencySeconds": 1e300})", "loadLatencySeconds"},
      {R"({"appKey": "12345678", "loadLatencySeconds": -1})", "loadLatencySeconds"},
      {R"({"appKey": "12345678", "adSeconds": 0})", "adSeconds"},
      {R"({"appKey": "12345678", "adSeconds": 100000})", "adSeconds"},
      {R"({"appKey": "12345678", "adSeconds": 2})", "closeButtonSeconds"},
      {R"({"appKey": "12345678", "closeButtonSeconds": 6})", "closeButtonSeconds"},
      {R"({"appKey": "12345678", "seed": -1})", "seed"},
      {R"({"appKey": "12345678", "seed": 1.5})", "seed"},
      {R"({"appKey": "12345678", "placements": []})", "placements"},
      {R"({"appKey": "12345678", "placements": {"A": 3}})", "placements.A"},
      {R"({"appKey": "12345678", "placements": {"A": {}}})", "placements.A.maxPerSession"},
      {R"({"appKey": "12345678", "placements": {"A": {"maxPerSession": -2}}})", "placements.A.maxPerSession"},
      {R"({"appKey": "12345678", "placements": {"A": {"maxPerSession": 1, "minGap": 3}}})", "placements.A.minGap"},
      {R"({"appKey": "12345678", "placements": {")" + longName + R"(": {"maxPerSession": 1}}})", "placements"},
      {R"({"appKey": "12345678", "fillrate": 1})", "fillrate"},
  };
  for (const auto& c : cases) {
    try {
      Read(c.json);
      // Unlike FAIL, this does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const nlohmann::json::exception& error) {
      // The quotes are part of the search, so the whole path must match: an error naming
      // "placements.A" does not pass for "placements".
      EXPECT_NE(std::string(error.what()).find("\"" + std::string(c.field) + "\""), std::string::npos)
          << c.json << ": " << error.what();
    }
  }
}

// JSON text cannot hold them, but a record built in code can.
TEST(AdMediationSettings, NaNAndInfinitiesAreRefused) {
  // NaN compares false with every number, so a range check that only looks for values below or
  // above the limits would let it through.
  for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL})
    for (const char* field : {"fillRate", "loadLatencySeconds", "adSeconds", "closeButtonSeconds"}) {
      nlohmann::json json = {{"appKey", "12345678"}, {field, bad}};
      EXPECT_THROW(json.get<AdMediationSettings>(), nlohmann::json::exception) << field << " " << bad;
    }
}

TEST(AdMediationSettings, TooManyPlacementsAreRefused) {
  nlohmann::json json = {{"appKey", "12345678"}, {"placements", nlohmann::json::object()}};
  // The <= is meant: it makes kMaxPlacements + 1 entries, one too many, each under a name of its
  // own so that none replaces another.
  for (std::size_t i = 0; i <= AdMediationSettings::kMaxPlacements; ++i)
    json["placements"]["P" + std::to_string(i)] = {{"maxPerSession", 1}};
  EXPECT_THROW(json.get<AdMediationSettings>(), nlohmann::json::exception);
}

TEST(AdMediationSettings, TheShippedRecordShowsAds) {
  const engine::Resources resources(VQ_RESOURCES_DIR);
  const auto settings = engine::LoadRecord<AdMediationSettings>(resources, "Settings/AdMediationSettings");
  ASSERT_TRUE(settings.has_value());
  EXPECT_TRUE(IsWellFormedAppKey(settings->appKey));
  EXPECT_EQ(settings->fillRate, 1);
  // Stricter than the reader, which also accepts equal values.
  EXPECT_LT(settings->closeButtonSeconds, settings->adSeconds);
}

TEST(AdMediationSettings, AnUnusableRecordIsLoggedAndLeavesNoKey) {
  engine::testing::TempFolder folder;
  // The key is good and only fillRate, above 1, is not; still the whole record is dropped, key
  // included.
  folder.Write("Settings/AdMediationSettings.json", R"({"appKey": "12345678", "fillRate": 2})");
  engine::ScopedLogCapture log;
  const auto settings = LoadAdMediationSettings(engine::Resources(folder.Path()));
  EXPECT_EQ(settings.appKey, "");
  const auto errors = log->Texts(engine::LogLevel::Error);
  // An ASSERT, because the lines below read errors[0]. Exactly one entry must carry both the file
  // and the field.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Settings/AdMediationSettings.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("\"fillRate\""), std::string::npos) << errors[0];

  engine::testing::TempFolder empty;
  // A folder with no record at all ends the same way, with a normal return and no exception.
  EXPECT_EQ(LoadAdMediationSettings(engine::Resources(empty.Path())).appKey, "");
}

}  // namespace
}  // namespace sdk
