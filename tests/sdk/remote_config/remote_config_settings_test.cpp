/*
 * Checks how the settings are read from JSON: absent keys take defaults, wrong types and time-outs
 * not above zero are refused, and the shipped record loads.
 */
#include "sdk/remote_config/remote_config_settings.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/resources/records.h"

namespace sdk {
namespace {

TEST(RemoteConfigSettings, BothKeysAreOptional) {
  const struct {
    const char* json;
    std::string url;
    double networkTimeoutSeconds;
  } cases[] = {
      {"{}", "", 15},
      {R"({"url": "https://example.org/config.json"})", "https://example.org/config.json", 15},
      {R"({"networkTimeoutSeconds": 2.5})", "", 2.5},
      {R"({"url": "http://127.0.0.1:8080/", "networkTimeoutSeconds": 4})", "http://127.0.0.1:8080/", 4},
  };
  for (const auto& c : cases) {
    const auto settings = nlohmann::json::parse(c.json).get<RemoteConfigSettings>();
    EXPECT_EQ(settings.url, c.url) << c.json;
    // Comparing doubles exactly works because 2.5, 4 and 15 have exact binary forms.
    EXPECT_EQ(settings.networkTimeoutSeconds, c.networkTimeoutSeconds) << c.json;
  }
}

TEST(RemoteConfigSettings, AWrongTypeOrATimeOutThatIsNotPositiveIsRefused) {
  // A number given as text is refused, not converted. The range check throws from the same
  // exception family as a wrong type, so a caller has one kind to catch.
  for (const char* json : {R"({"url": 7})", R"({"networkTimeoutSeconds": "15"})", R"({"networkTimeoutSeconds": 0})",
                           R"({"networkTimeoutSeconds": -1})", "[]"})
    EXPECT_THROW(nlohmann::json::parse(json).get<RemoteConfigSettings>(), nlohmann::json::exception) << json;
}

TEST(RemoteConfigSettings, TheShippedSettingsConfigureNoUrl) {
  const engine::Resources resources(VQ_RESOURCES_DIR);
  const auto settings = engine::LoadRecord<RemoteConfigSettings>(resources, "Settings/RemoteConfigSettings");
  // Ends the test if the record is missing, before the empty optional is read.
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(settings->url, "");
  EXPECT_EQ(settings->networkTimeoutSeconds, 15);
}

}  // namespace
}  // namespace sdk
