/*
 * Checks what loading the swipe zone settings yields for the record that ships, for a missing
 * record and for malformed ones. The first gives data, the second logs an error and leaves the
 * data empty, and the third throws, so callers meet two different kinds of failure. The missing
 * and malformed cases use temporary folders.
 */
#include "race/input/screen_input_settings.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/resources/resource_error.h"
#include "engine/resources/resources.h"
#include "tests/core/services/load_settings.h"
#include "tests/engine/platform/temp_folder.h"

namespace race {
namespace {

std::shared_ptr<ScreenInputSettings> LoadFrom(engine::Resources& resources) {
  return core::testing_support::LoadSettings<ScreenInputSettings>(resources);
}

TEST(ScreenInputSettingsTest, TheShippedRecordIsABandFromTheScreensBottom) {
  engine::Resources resources(VQ_SOURCE_ROOT "/resources");
  const auto settings = LoadFrom(resources);
  ASSERT_TRUE(settings->Data());
  // Both ends are fractions of the screen's height: a start of 0 is the bottom edge and an end of
  // 1 the full height. An end equal to the start fails below as an empty band.
  const auto [start, end] = settings->Data()->swipeActiveZone;
  EXPECT_FLOAT_EQ(start, 0);
  EXPECT_GT(end, start);
  EXPECT_LE(end, 1);
}

TEST(ScreenInputSettingsTest, AMissingRecordIsLoggedAndLeavesNoData) {
  engine::ScopedLogCapture log;
  engine::testing::TempFolder folder;
  engine::Resources resources(folder.Path());
  EXPECT_FALSE(LoadFrom(resources)->Data());
  EXPECT_TRUE(log->Contains("Error while loading settings from path Settings/ScreenInputSettingsData"));
}

TEST(ScreenInputSettingsTest, ARecordOfTheWrongShapeIsAnErrorNamingItsFile) {
  const char* const records[] = {
      R"({"swipeActiveZone": [0, "0.6"]})", R"({"swipeActiveZone": 0.6})", R"({"swipeActiveZone": [0]})",
      R"({"swipeActiveZone": {"start": 0, "end": 0.6}})", R"({"swipeZone": [0, 0.6]})", R"({"swipeActiveZone": [0, )",
      R"([0, 0.6])",
  };
  for (const char* record : records) {
    engine::testing::TempFolder folder;
    folder.Write("Settings/ScreenInputSettingsData.json", record);
    engine::Resources resources(folder.Path());
    try {
      LoadFrom(resources);
      // Reached when nothing was thrown; the failure is not fatal, so the remaining records are
      // still tried.
      ADD_FAILURE() << record << " loaded";
    } catch (const engine::ResourceError& error) {
      EXPECT_NE(std::string(error.what()).find("ScreenInputSettingsData"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace race
