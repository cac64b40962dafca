/*
 * Reads config texts from a temporary resources folder, first through the service wrapper and then
 * through a ConfigFetcher built on it. File names without their extension become the keys, and
 * newline tokens are expanded on the way. The fetch is complete as soon as it is started, which is
 * what lets a local fetcher supply defaults at start-up.
 */
#include "configs/fetching/resources_configs.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "configs/fetching/config_fetcher.h"
#include "engine/log/capture.h"
#include "engine/resources/resources.h"
#include "tests/engine/platform/temp_folder.h"

namespace configs {
namespace {

using engine::LogLevel;
using ::testing::ElementsAre;

class ResourcesConfigsTest : public ::testing::Test {
 protected:
  ResourcesConfigsTest() {
    temp.Write("Configs/names.json", "[\"Ann\"]");
    // Written before level_1 so that name order can be told from the order of creation.
    temp.Write("Configs/level_2.txt", "[2]");
    temp.Write("Configs/level_1.txt", "[1]");
    temp.Write("Configs/interstitial.txt", "{<NEWLINE>  \"every\": 3<NEWLINE>}");
    temp.Write("Configs/Old/level_3.txt", "[3]");  // only the folder itself holds configs
    // The same file name in a sibling folder: if it leaked in, names would read Bob or appear
    // twice.
    temp.Write("Settings/names.json", "[\"Bob\"]");
  }

  engine::testing::TempFolder temp;
  engine::Resources resources{temp.Path()};
  ResourcesConfigs provider{resources};
  engine::ScopedLogCapture capture;
};

TEST_F(ResourcesConfigsTest, IsTheLowestPriorityServiceNamedForTheLog) {
  EXPECT_EQ(provider.Name(), "Resources Configs");
  EXPECT_EQ(provider.Priority(), 0);
}

TEST_F(ResourcesConfigsTest, FetchesEveryConfigTextByFileNameInNameOrderAtOnce) {
  auto wrapper = provider.CreateWrapper();
  auto fetch = wrapper->FetchAsync();
  // Asserted before Result is called, because the test has nothing that would finish a pending
  // fetch. Result would rethrow a failure.
  ASSERT_TRUE(fetch.IsDone());
  EXPECT_NO_THROW(fetch.Result());
  EXPECT_TRUE(wrapper->ApplyFetched());
  EXPECT_THAT(wrapper->GetKeys(""), ElementsAre("interstitial", "level_1", "level_2", "names"));
  EXPECT_EQ(wrapper->GetValue("names", "")->StringValue(), "[\"Ann\"]");
  EXPECT_EQ(wrapper->GetValue("interstitial", "")->StringValue(), "{\r\n  \"every\": 3\r\n}");
}

TEST_F(ResourcesConfigsTest, ExceptionDetailsAreLogged) {
  provider.CreateWrapper()->LogExceptionDetails(std::make_exception_ptr(std::runtime_error("broken text")));
  EXPECT_EQ(capture->Texts(LogLevel::Exception), std::vector<std::string>{"broken text"});
}

TEST_F(ResourcesConfigsTest, ALocalFetcherIsLoadedWhenStartedWithLineBreaksInPlace) {
  ConfigFetcher local(provider.CreateWrapper());
  local.StartFetching();
  EXPECT_TRUE(local.IsLoaded());
  local.Wait();
  EXPECT_EQ(local.GetConfigOf("Interstitial"), "{\r\n  \"every\": 3\r\n}");
  // Old/level_3.txt is not picked up, so the join stops at [1,2] rather than [1,2,3].
  EXPECT_EQ(local.GetMultiConfigOf("level_"), "[1,2]");
}

}  // namespace
}  // namespace configs
