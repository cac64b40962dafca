/*
 * Boots the whole game headless on a temporary copy of its resources and judges each run by its
 * exit code and captured log. Remote values that cannot be used, alone or together, must give way
 * to the shipped texts and still reach level one. A shipped text that is broken or gone has
 * nothing behind it, so the run must end with code 1 and one error that names it. The fixture
 * holds the options, data folder and log, so runs inside one test share them: a second run finds
 * what the first one cached unless the test deletes it.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/headless_run.h"
#include "engine/log/capture.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/loopback_http_server.h"

namespace configs {
namespace {

using ::testing::Each;
using ::testing::HasSubstr;
using testing_support::LoopbackHttpServer;

// The whole game booted headless until its first level is ready, on resources of the test's own.
class ConfigBootTest : public ::testing::Test {
 protected:
  // The resources are copied because some tests overwrite or delete files in them, which must not
  // touch the source tree. No remote URL is set here; a test that wants an answer sets one.
  ConfigBootTest() {
    std::filesystem::copy(std::filesystem::path(VQ_SOURCE_ROOT) / "resources", resources.Path(),
                          std::filesystem::copy_options::recursive);
    options.frames = 100'000;  // a bound only: the run ends at the signal
    options.exitOn = "LevelReadyToStart";
    options.dataDir = data.Path();
    options.resourcesDir = resources.Path();
  }

  // The area is part of the match on purpose: when a remote text gives t1 another area, this line
  // appears only if the shipped one was used.
  bool LevelOneLoaded() const { return log->Contains("<color=green>Loading level 1 with id: t1, area: Area_1 </color>"); }

  engine::testing::TempFolder data, resources;
  vorpelquist::RunOptions options;
  engine::ScopedLogCapture log;
};

// Nothing the remote side sends stops the start, neither when it arrives nor from the cache.
TEST_F(ConfigBootTest, RemoteValuesTheGameCannotRunWithGiveWayToTheShippedTexts) {
  {
    // The answer itself is well-formed JSON, and each config is a string inside it, so what is
    // wrong shows only when that string is read as a config.
    LoopbackHttpServer server({.status = 200,
                               .body = R"({"levels_order": "null", "levels_settings": "null", "interstitial": "null",
                                           "names": "[]", "wallet_defaults": "null", "level_main": "[null]"})"});
    options.remoteConfigUrl = server.Url("/config");
    EXPECT_EQ(vorpelquist::RunHeadless(options), 0);
    EXPECT_TRUE(LevelOneLoaded());
    EXPECT_TRUE(log->Contains("Level: 3"));
  }
  // The server has gone with its scope and the data folder stays, so only the cache can supply the
  // remote values now. Clearing the log keeps the first run's lines from satisfying the checks
  // below.
  log->Clear();
  EXPECT_EQ(vorpelquist::RunHeadless(options), 0) << "a start within the hour, from the cache";
  EXPECT_FALSE(log->Contains("Cannot fetch the remote configuration"));
  EXPECT_TRUE(LevelOneLoaded());
}

// Values usable one by one that do not fit the rest of the game give way as a whole.
TEST_F(ConfigBootTest, RemoteLevelsThatDoNotFitTheGameGiveWayToTheShippedTexts) {
  const struct {
    const char* answer;
    const char* told;
  } cases[] = {
      {R"({"levels_order": "{\"MainLevelsOrder\": [\"nowhere\"]}"})",
       "the level order names nowhere, which no level configuration has"},
      {R"({"level_tutorial": "[{\"LevelId\": \"t1\", \"AreaId\": \"../Settings/x\", \"CharactersAmount\": 1}, )"
       R"({\"LevelId\": \"t2\", \"AreaId\": \"Area_2\", \"CharactersAmount\": 1}]"})",
       "level t1 names area ../Settings/x, which the game does not ship"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told);
    log->Clear();
    // Without this the answer cached by the previous case could be used in place of the one this
    // server gives.
    std::filesystem::remove_all(data.Path());
    LoopbackHttpServer server({.status = 200, .body = c.answer});
    options.remoteConfigUrl = server.Url("/config");
    EXPECT_EQ(vorpelquist::RunHeadless(options), 0);
    EXPECT_TRUE(LevelOneLoaded());
    EXPECT_TRUE(log->Contains(std::string("Config values of levels::LevelBasedConfigs do not fit together: ") + c.told +
                              ". They are all read again from the secondary values."));
  }
}

struct BrokenText {
  // Also the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* file;        // under the resources
  const char* text;        // nullptr: the file is missing
  const char* reason;      // in the one error
};

class BrokenShippedTextTest : public ConfigBootTest, public ::testing::WithParamInterface<BrokenText> {};

TEST_P(BrokenShippedTextTest, StopsTheStartWithOneErrorNamingIt) {
  const auto file = resources.Path() / GetParam().file;
  if (GetParam().text)
    resources.Write(GetParam().file, GetParam().text);
  else
    std::filesystem::remove(file);
  EXPECT_EQ(vorpelquist::RunHeadless(options), 1);
  EXPECT_FALSE(LevelOneLoaded());
  std::vector<std::string> stops;
  // Other errors may be logged on the way to the stop; only the stopping ones are counted, and
  // there must be exactly one.
  for (const auto& error : log->Texts(engine::LogLevel::Error))
    if (error.starts_with("The game cannot start")) stops.push_back(error);
  ASSERT_EQ(stops.size(), 1u) << ::testing::PrintToString(log->Texts(engine::LogLevel::Error));
  EXPECT_THAT(stops[0], HasSubstr(file.stem().string()));
  EXPECT_THAT(stops[0], HasSubstr(GetParam().reason));
  // The only exception is the remote fetch's own: no URL is configured here.
  EXPECT_THAT(log->Texts(engine::LogLevel::Exception), Each(HasSubstr("No URL is configured")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenShippedTextTest,
    ::testing::Values(BrokenText{"MalformedOrder", "Configs/levels_order.txt", "{<NEWLINE>\"MainLevelsOrder\": [",
                                 "Configs/levels_order: Config \"levels_order\" is not JSON: line 2"},
                      BrokenText{"MissingSettings", "Configs/levels_settings.txt", nullptr,
                                 "Configs/levels_settings: Config of levels_settings wasn't found"},
                      BrokenText{"NullSettings", "Configs/levels_settings.txt", "null",
                                 "Configs/levels_settings: Config \"levels_settings\" gives no usable value: it is null"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace configs
