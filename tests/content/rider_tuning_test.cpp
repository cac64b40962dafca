/*
 * Checks how JSON becomes RiderTuningData, from the shipped record through LoadRecord and from
 * short texts through Parse. Accepted records are read back field by field; refused ones have to
 * end in a JSON exception, and the table of bad texts also checks that its message names the
 * cause.
 */
#include "content/rider_tuning.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/resources/records.h"
#include "engine/resources/resources.h"

namespace content {
namespace {

// Malformed JSON throws a json::exception too, so a text meant to test the conversion has to be
// well formed.
RiderTuningData Parse(const std::string& text) { return nlohmann::json::parse(text).get<RiderTuningData>(); }

TEST(RiderTuningTest, TheShippedRecordTunesThePlayerAndFourBots) {
  const engine::Resources resources(std::filesystem::path(VQ_SOURCE_ROOT) / "resources");
  const auto tuning = engine::LoadRecord<RiderTuningData>(resources, "Settings/RiderTuningData");
  ASSERT_TRUE(tuning);
  ASSERT_EQ(tuning->riders.size(), 5u);
  EXPECT_EQ(tuning->riders[0].name, "Riders/Player");
  // rfind from position 0 can match only at the very start, so a result of 0 means the name has
  // the prefix.
  for (const auto& rider : tuning->riders) EXPECT_EQ(rider.name.rfind("Riders/", 0), 0u) << rider.name;
}

TEST(RiderTuningTest, MissingNumbersKeepTheirDefaults) {
  // Covers both ways to leave a number out: maxFlyingSpeed is absent and stays 15, rayLength is
  // null and stays 10.
  const auto tuning = Parse(R"({"riders": [{"name": "Riders/Player", "pathFollowingSpeed": 16, "rayLength": null}]})");
  ASSERT_EQ(tuning.riders.size(), 1u);
  EXPECT_EQ(tuning.riders[0].pathFollowingSpeed, 16);
  EXPECT_EQ(tuning.riders[0].maxFlyingSpeed, 15);
  EXPECT_EQ(tuning.riders[0].rayLength, 10);
}

// A record that does not make riders is refused with the member that is wrong.
TEST(RiderTuningTest, RefusesWhatCannotMakeARider) {
  const struct {
    const char* text;
    // Text the message has to contain: the member at fault, or "twice" for a repeated name.
    const char* names;
  } cases[] = {
      {R"([])", "riders"},
      {R"({})", "riders"},
      {R"({"riders": []})", "riders"},
      {R"({"riders": {"name": "Riders/Player"}})", "riders"},
      {R"({"riders": [7]})", "riders"},
      {R"({"riders": [{"pathFollowingSpeed": 15}]})", "name"},
      {R"({"riders": [{"name": "Player"}]})", "name"},
      {R"({"riders": [{"name": "Riders/A"}, {"name": "Riders/A"}]})", "twice"},
      {R"({"riders": [{"name": "Riders/A", "pathFollowingSpeed": "fast"}]})", "pathFollowingSpeed"},
      {R"({"riders": [{"name": "Riders/A", "pathFollowingSpeed": -1}]})", "pathFollowingSpeed"},
      {R"({"riders": [{"name": "Riders/A", "maxFlyingSpeed": 1e60}]})", "maxFlyingSpeed"},
      {R"({"riders": [{"name": "Riders/A", "positionRatio": 0}]})", "positionRatio"},
      {R"({"riders": [{"name": "Riders/A", "rayAmount": 0}]})", "rayAmount"},
      {R"({"riders": [{"name": "Riders/A", "rayAmount": 1e9}]})", "rayAmount"},
      {R"({"riders": [{"name": "Riders/A", "minXPushForce": 5, "maxXPushForce": 1}]})", "minXPushForce"},
      {R"({"riders": [{"name": "Riders/A", "accelerationByForwardPush": 3}]})", "accelerationByForwardPush"},
      {R"({"riders": [{"name": "Riders/A", "accelerationByForwardPush": {"affectDuration": -1}}]})", "affectDuration"},
  };
  for (const auto& c : cases) {
    try {
      Parse(c.text);
      // Reached only when Parse did not throw; the failure is recorded and the next case still
      // runs.
      ADD_FAILURE() << c.text << " was taken";
    } catch (const nlohmann::json::exception& error) {
      EXPECT_NE(std::string(error.what()).find(c.names), std::string::npos) << c.text << ": " << error.what();
    }
  }
}

TEST(RiderTuningTest, RefusesMoreRidersThanARaceCanHave) {
  nlohmann::json riders = nlohmann::json::array();
  // The names all differ, so the refusal cannot come from the rule against repeated names.
  for (int i = 0; i < 65; ++i) riders.push_back({{"name", "Riders/Bot_" + std::to_string(i)}});
  // The outer parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_THROW((nlohmann::json{{"riders", riders}}.get<RiderTuningData>()), nlohmann::json::exception);
}

}  // namespace
}  // namespace content
