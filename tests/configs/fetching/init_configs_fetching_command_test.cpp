/*
 * Dispatches a signal bound to InitConfigsFetchingCommand and watches what it does to two fetchers
 * bound under one interface. The local one must be loaded when Dispatch returns, while the remote
 * one serves the local texts until its fetch is finished by hand. After that the remote answer
 * overrides the defaults key by key.
 */
#include "configs/fetching/init_configs_fetching_command.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "configs/fetching/config_fetcher.h"
#include "configs/fetching/resources_configs.h"
#include "core/di/command_binder.h"
#include "engine/log/capture.h"
#include "engine/resources/resources.h"
#include "tests/configs/fetching/fake_config_service.h"
#include "tests/engine/platform/temp_folder.h"

namespace configs {
namespace {

using engine::LogLevel;
using testing::FakeConfigService;
using ::testing::Contains;

struct InitConfigs : di::Signal<> {};

// The two fetchers as the configs module binds them: local texts, and a remote service that
// answers when the test says.
class InitConfigsFetchingCommandTest : public ::testing::Test {
 protected:
  InitConfigsFetchingCommandTest() {
    temp.Write("Configs/levels_order.txt", "[\"local\"]");
    temp.Write("Configs/names.txt", "[\"Ann\"]");
    // Both fetchers share an interface, so the binding name is what tells them apart. They are
    // bound before any signal is dispatched.
    binder.Bind<IConfigFetcher>().ToValue(remote).ToName(BindingName(FetcherOrigin::Remote));
    binder.Bind<IConfigFetcher>().ToValue(local).ToName(BindingName(FetcherOrigin::Local));
    commands.Bind<InitConfigs>().To<InitConfigsFetchingCommand>();
  }

  engine::ScopedLogCapture capture;
  engine::testing::TempFolder temp;
  engine::Resources resources{temp.Path()};
  std::shared_ptr<FakeConfigService> service =
      std::make_shared<FakeConfigService>(ConfigPairs{{"LEVELS_ORDER", "[\"remote\"]"}});
  // Built before the constructor body writes the files, so the texts have to be read when fetched,
  // not when the wrapper is made.
  std::shared_ptr<ConfigFetcher> local = std::make_shared<ConfigFetcher>(ResourcesConfigs(resources).CreateWrapper());
  std::shared_ptr<ConfigFetcher> remote = std::make_shared<ConfigFetcher>(service);
  di::InjectionBinder binder;
  di::CommandBinder commands{binder};
};

TEST_F(InitConfigsFetchingCommandTest, LoadsTheLocalTextsAsDefaultsAndStartsTheRemoteFetchWithoutWaiting) {
  binder.GetInstance<InitConfigs>()->Dispatch();

  EXPECT_THAT(capture->Texts(LogLevel::Info), Contains("Init config fetching command"));
  EXPECT_TRUE(local->IsLoaded());
  EXPECT_FALSE(remote->IsLoaded());  // the answer has not come yet
  EXPECT_EQ(remote->GetAllConfigPairs(), local->GetAllConfigPairs());

  // Resumes the waiting fetch on this thread, so the lines below can read the answer without
  // waiting.
  service->fetch.Finish();
  EXPECT_EQ(remote->GetConfigOf("Levels_Order"), "[\"remote\"]");
  EXPECT_EQ(remote->GetConfigOf("names"), "[\"Ann\"]");  // only local
  // Overriding LEVELS_ORDER in the remote fetcher must not reach back into the local one.
  EXPECT_EQ(local->GetConfigOf("levels_order"), "[\"local\"]");
}

}  // namespace
}  // namespace configs
