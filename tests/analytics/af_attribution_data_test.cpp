/*
 * Checks how AfAttributionData::Parse turns the attribution service's JSON into typed members and
 * how ToString prints them. A full document covers the accepted forms, a sparse one covers absent
 * values, and a table of bad documents covers the std::invalid_argument thrown and the reason it
 * gives.
 */
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/apps_flyer/af_attribution_data.h"

namespace analytics {
namespace {

using ::testing::HasSubstr;

// Mixes forms that must all be accepted: a date with a space and milliseconds beside one with "T"
// and "Z", numbers as text ("150") and bare (1.5), and a bare number for a text member (987). The
// nested `extra` must not make parsing fail.
constexpr const char* kFullData = R"({
  "click_time": "2024-05-01 10:20:30.123", "install_time": "2024-05-01T10:25:00Z",
  "af_status": "Non-organic", "click_id": "c-1", "cost_cents_USD": "150", "is_first_launch": true,
  "af_r": "https://example.invalid", "campaign": "[a] [b] [c] [fans]", "campaign_id": 987, "media_source": "ads_net",
  "ts": "1714558830", "af_click_lookback": "7d", "orig_cost": 1.5, "adgroup_id": "g1", "adset": "set",
  "adset_id": "s1", "af_cpi": "0.2", "af_channel": "video", "extra": {"nested": [1, 2]}
})";

TEST(AfAttributionDataTest, EveryKeyIsReadAsTheServiceSendsIt) {
  const auto data = AfAttributionData::Parse(kFullData);
  ASSERT_TRUE(data.ClickTime && data.InstallTime);
  EXPECT_EQ(ToString(*data.ClickTime), "2024-05-01 10:20:30.123");
  EXPECT_EQ(ToString(*data.InstallTime), "2024-05-01 10:25:00.000");
  EXPECT_EQ(data.AfStatus, "Non-organic");
  EXPECT_EQ(data.CostCentsUsd, 150.0F);
  EXPECT_TRUE(data.IsFirstLaunch);
  EXPECT_EQ(data.CampaignID, "987");
  EXPECT_EQ(data.Timestamp, 1714558830);
  EXPECT_EQ(data.OrigCost, 1.5F);
  EXPECT_EQ(data.AfChannel, "video");
  // The printed line leaves out some members that are read, such as CampaignID and AfChannel.
  EXPECT_EQ(data.ToString(),
            "ClickTime: 2024-05-01 10:20:30.123, InstallTime: 2024-05-01 10:25:00.000, AfStatus: Non-organic, "
            "ClickId: c-1, CostCentsUsd: 150, IsFirstLaunch: True, AfR: https://example.invalid, "
            "Campaign: [a] [b] [c] [fans], MediaSource: ads_net, Timestamp: 1714558830, AfClickLookback: 7d, "
            "OrigCost: 1.5");
}

// A null counts the same as an absent member, and the label is still printed with nothing after
// it. The text "false" is accepted for the boolean.
TEST(AfAttributionDataTest, MissingAndNullMembersAreMissingAndShowEmpty) {
  const auto data = AfAttributionData::Parse(R"({"af_status": null, "is_first_launch": "false"})");
  EXPECT_FALSE(data.AfStatus || data.Campaign || data.CostCentsUsd || data.Timestamp || data.ClickTime);
  EXPECT_FALSE(data.IsFirstLaunch);
  EXPECT_EQ(data.ToString(),
            "ClickTime: , InstallTime: , AfStatus: , ClickId: , CostCentsUsd: , IsFirstLaunch: False, AfR: , "
            "Campaign: , MediaSource: , Timestamp: , AfClickLookback: , OrigCost: ");
}

TEST(AfAttributionDataTest, DataThatDoesNotFitFailsSayingWhy) {
  struct Case {
    std::string json;
    std::string why;
  };
  // Several rows sit at a limit: 1e300 is beyond a float, 18446744073709551615 is 2^64 - 1 and so
  // beyond a signed 64-bit integer, and 30 February and hour 24 do not exist. In the last row the
  // value alone has kMaxTextBytes characters, so the 16 bytes around it push the whole text over.
  const Case cases[] = {
      {"", "not JSON"},
      {R"({"campaign": )", "not JSON"},
      {"[]", "not a JSON object"},
      {R"("text")", "not a JSON object"},
      {R"({"campaign": {"name": "x"}})", "\"campaign\" is not a text"},
      {R"({"campaign": true})", "\"campaign\" is not a text"},
      {R"({"is_first_launch": 1})", "\"is_first_launch\" is not true or false"},
      {R"({"cost_cents_USD": "lots"})", "\"cost_cents_USD\" is not a number"},
      {R"({"cost_cents_USD": " 1"})", "\"cost_cents_USD\" is not a number"},
      {R"({"cost_cents_USD": 1e300})", "\"cost_cents_USD\" is not a number"},
      {R"({"ts": 1.5})", "\"ts\" is not a whole number"},
      {R"({"ts": 18446744073709551615})", "\"ts\" is not a whole number"},
      {R"({"click_time": "yesterday"})", "\"click_time\" is not a date and time"},
      {R"({"click_time": "2024-02-30 10:00:00"})", "\"click_time\" is not a date and time"},
      {R"({"click_time": "2024-05-01 24:00:00"})", "\"click_time\" is not a date and time"},
      {R"({"click_time": "2024-05-01 10:00:00."})", "\"click_time\" is not a date and time"},
      {R"({"install_time": 1714558830})", "\"install_time\" is not a date and time"},
      {std::string(20, '[') + std::string(20, ']'), "nested deeper than 8 levels"},
      {R"({"campaign": ")" + std::string(AfAttributionData::kMaxTextBytes, 'x') + R"("})", "longer than 65536 bytes"},
  };
  // Failures are added rather than fatal, so one bad row does not hide the rest, and the
  // 80-character cut keeps the oversized row out of the output.
  for (const auto& c : cases) {
    try {
      AfAttributionData::Parse(c.json);
      ADD_FAILURE() << c.json.substr(0, 80) << " was read";
    } catch (const std::invalid_argument& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.why)) << c.json.substr(0, 80);
    }
  }
}

}  // namespace
}  // namespace analytics
