/*
 * Runs the installer against a real container, with the shipped resources and a real remote
 * client, and checks what it leaves bound. All the work happens in the fixture's constructor; the
 * tests then only ask the container and the captured log. No test starts a fetch.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "configs/configs_module_installer.h"
#include "configs/filling/config_type_filler.h"
#include "configs/filling/configurable_provider.h"
#include "core/di/command_binder.h"
#include "engine/log/capture.h"
#include "engine/loop/clock.h"
#include "engine/loop/main_thread_queue.h"
#include "engine/loop/thread_pool.h"
#include "levels/level_based_configs.h"
#include "sdk/http/make_http_client.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/game_types.h"

namespace configs {
namespace {

class ConfigsModuleInstallerTest : public testing::Test {
 protected:
  // The order matters: the installer is injected only after the resources and the client are
  // bound, and the game's types are registered before it runs.
  ConfigsModuleInstallerTest() {
    binder.Bind<engine::Resources>().ToValue(resources);
    binder.Bind<sdk::RemoteConfigClient>().ToValue(client);
    binder.InjectInto(installer);
    testing_support::RegisterGameTypes(binder);  // as the game's modules do before any binds
    installer.ExecuteAfterBind(binder, commands);
  }

  // Declared first so that it already listens when the constructor's body runs the installer,
  // whose log line a test looks for.
  engine::ScopedLogCapture log;
  engine::testing::TempFolder folder;
  engine::Resources resources{std::filesystem::path(VQ_SOURCE_ROOT) / "resources"};
  engine::MainThreadQueue mainThread;
  engine::ThreadPool pool{1};
  std::unique_ptr<sdk::HttpClient> http = sdk::MakeHttpClient(pool, mainThread);
  engine::ManualClock clock;
  // Built from the HTTP client, pool and clock above, so it has to stay below them: members are
  // built in order and destroyed in reverse.
  sdk::RemoteConfigClient client{{"", folder / "cache.json"}, *http, pool, clock};
  di::InjectionBinder binder;
  di::CommandBinder commands{binder};
  ConfigsModuleInstaller installer;
};

// Both fetchers are bound to one interface and told apart by name. The last check casts the local
// fetcher across to the provider interface before comparing, since two base parts of one object
// can have different addresses.
TEST_F(ConfigsModuleInstallerTest, TheRemoteServiceIsMainAndTheLocalTextsTheBackup) {
  EXPECT_TRUE(log->Contains("RC: Using Firebase Remote Configs as main configs provider, Resources Configs as backup."));
  auto local = binder.GetInstance<IConfigFetcher>(BindingName(FetcherOrigin::Local));
  auto remote = binder.GetInstance<IConfigFetcher>(BindingName(FetcherOrigin::Remote));
  EXPECT_NE(local, remote);
  // The plain provider is the local fetcher.
  EXPECT_EQ(static_cast<void*>(binder.GetInstance<IConfigProvider>().get()),
            static_cast<void*>(dynamic_cast<IConfigProvider*>(local.get())));
}

// Asking twice must give the same object, or the one that gets filled would not be the one the
// game reads. The count is exact, so it changes with the number of configuration objects
// registered.
TEST_F(ConfigsModuleInstallerTest, ConfigurationObjectsAreBoundOnceAndOfferedForFilling) {
  auto levels = binder.GetInstance<levels::LevelBasedConfigs>();
  EXPECT_EQ(binder.GetInstance<levels::LevelBasedConfigs>(), levels);
  EXPECT_TRUE(binder.HasBinding<ConfigTypeFiller>());
  EXPECT_EQ(binder.GetInstance<IConfigurableProvider>()->Configurables().size(), 3u);
}

TEST_F(ConfigsModuleInstallerTest, TheModuleDescribesItself) {
  EXPECT_EQ(installer.Name(), "Quillaran.Configs");
  EXPECT_EQ(installer.Priority(), core::Priority::High);
  EXPECT_EQ(installer.SupportedBuildType(), core::BuildType::Any);
  EXPECT_EQ(installer.LogicInitializer(), nullptr);
  EXPECT_TRUE(installer.Verify().Vefified);
}

}  // namespace
}  // namespace configs
