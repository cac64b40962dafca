/*
 * Checks the step from JSON files to typed records. Each test writes files into a temporary
 * folder, loads them through Resources and compares the records or the error. One record type gets
 * its conversion from the nlohmann macro, the other from a handwritten from_json, so both ways are
 * covered.
 */
#include "engine/resources/records.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using testing::TempFolder;

struct SoundSettingsData {
  float musicVolume = 1.0f;
  bool muted = false;
  std::vector<std::string> clips;
  bool operator==(const SoundSettingsData&) const = default;
};
// The reading half of this macro looks up each listed key with at(), so a file lacking one of them
// fails instead of keeping the member's default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SoundSettingsData, musicVolume, muted, clips)

// A record with its own from_json, found by argument-dependent lookup.
struct AreaRecord {
  std::string id;
  int roads = 0;
};
void from_json(const nlohmann::json& json, AreaRecord& area) {
  json.at("id").get_to(area.id);
  // Keeps just the number of entries: "roads": [1, 2] gives 2.
  area.roads = static_cast<int>(json.at("roads").size());
}

class RecordsTest : public ::testing::Test {
 protected:
  // Must stay above resources, which is initialised from its path.
  TempFolder temp;
  Resources resources{temp.Path()};
};

TEST_F(RecordsTest, RecordRoundTripsThroughItsFile) {
  // 0.25 is exact in binary, so the float survives the trip through text and can be compared with
  // ==.
  const SoundSettingsData written{0.25f, true, {"engine", "boost"}};
  temp.Write("Settings/SoundSettingsData.json", nlohmann::json(written).dump(2));
  EXPECT_EQ(LoadRecord<SoundSettingsData>(resources, "Settings/SoundSettingsData"), written);
  EXPECT_EQ(LoadRecord<SoundSettingsData>(resources, "Settings/Missing"), std::nullopt);
}

TEST_F(RecordsTest, ConversionFailuresNameTheFileAndTheFault) {
  struct Case {
    const char* json;
    const char* fault;
  };
  const std::vector<Case> cases = {
      {R"({"musicVolume": "loud", "muted": false, "clips": []})", "type must be number"},
      {R"({"musicVolume": 0.5, "clips": []})", "key 'muted' not found"},
      {R"([0.5, false])", "cannot use at() with array"},
  };
  // Each pass overwrites the same file, so the load has to read the disk again to meet the new
  // fault.
  for (const Case& c : cases) {
    temp.Write("Settings/SoundSettingsData.json", c.json);
    EXPECT_THAT([&] { (void)LoadRecord<SoundSettingsData>(resources, "Settings/SoundSettingsData"); },
                ::testing::ThrowsMessage<ResourceError>(::testing::AllOf(
                    ::testing::StartsWith("Settings/SoundSettingsData.json: "), HasSubstr(c.fault))))
        << c.json;
  }
}

TEST_F(RecordsTest, MalformedRecordIsAResourceError) {
  // The brace at column 17 stands where a value should: one brace, 13 characters of quoted key, a
  // colon and a space come before it.
  temp.Write("Settings/SoundSettingsData.json", "{\"musicVolume\": }");
  EXPECT_THAT([&] { (void)LoadRecord<SoundSettingsData>(resources, "Settings/SoundSettingsData"); },
              ::testing::ThrowsMessage<ResourceError>(HasSubstr("line 1, column 17")));
}

TEST_F(RecordsTest, LoadAllRecordsFollowsTheListOrder) {
  temp.Write("Levels/Generated/Area_2.json", R"({"id": "Area_2", "roads": [1, 2]})");
  temp.Write("Levels/Generated/Area_10.json", R"({"id": "Area_10", "roads": [1]})");
  temp.Write("Levels/Generated/Area_1.json", R"({"id": "Area_1", "roads": []})");

  std::vector<std::string> ids;
  std::vector<int> roads;
  for (const AreaRecord& area : LoadAllRecords<AreaRecord>(resources, "Levels/Generated")) {
    ids.push_back(area.id);
    roads.push_back(area.roads);
  }
  // Names sort as text, not as numbers: Area_10 comes before Area_2 because '1' is less than '2'.
  EXPECT_EQ(ids, (std::vector<std::string>{"Area_1", "Area_10", "Area_2"}));
  EXPECT_EQ(roads, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(LoadAllRecords<AreaRecord>(resources, "Levels/Missing").empty());
}

}  // namespace
}  // namespace engine
