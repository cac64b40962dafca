/*
 * Starts a whole application context for each mix of build type and listed modules, then asks the
 * binder which ad provider came out. Each case has its own clock, world and context, so no binding
 * carries over to the next. What the modules need is bound before Start, and the provider is
 * looked up only after it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/fake/fake_ad_installer.h"
#include "ads/fake/fake_ad_provider.h"
#include "ads/ironsource/iron_source_ad_provider.h"
#include "ads/ironsource/iron_source_ads_installer.h"
#include "core/async/coroutiner_context_view.h"
#include "core/modules/app_context.h"
#include "engine/log/capture.h"
#include "engine/loop/clock.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "tests/ads/scripted_mediation_client.h"
#include "ui/ui_installer.h"

namespace ads {
namespace {

template <class Installer>
core::ModuleFactory Make() {
  return [] { return std::make_unique<Installer>(); };
}

// None means that IAdProvider has no binding at all, not that it is bound to a null.
enum class Provider { None, IronSource, Fake };

// Which provider the advertiser gets, by build type and whether the IronSource module is listed
// (after the fake one, as discovery may have it: the priorities still put IronSource first).
TEST(AdModulesTest, TheFakeProviderStandsInOnlyInDebugBuildsWithoutIronSource) {
  struct Case {
    const char* name;
    core::BuildType build;
    bool withIronSource;
    Provider expected;
  };
  const std::vector<Case> cases = {
      {"debug with IronSource", core::BuildType::Debug, true, Provider::IronSource},
      {"debug without", core::BuildType::Debug, false, Provider::Fake},
      {"release with IronSource", core::BuildType::Release, true, Provider::IronSource},
      {"release without", core::BuildType::Release, false, Provider::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened before the context, so that errors logged while the modules bind and start are caught
    // too.
    engine::ScopedLogCapture log;
    engine::ManualClock clock;
    // Declared before the context, which is therefore destroyed first and does not outlive the
    // world it was given.
    engine::World world{clock};
    world.scenes().CreateScene("Test");
    engine::Resources resources{VQ_SOURCE_ROOT "/resources"};
    auto& root = world.Create("Root").AddComponent<core::CoroutinerContextView>();
    std::vector<core::ModuleFactory> modules = {Make<ui::UiInstaller>(), Make<FakeAdInstaller>()};
    if (c.withIronSource) modules.push_back(Make<IronSourceAdsInstaller>());
    core::AppContext context(root, modules, c.build);
    auto& binder = context.injectionBinder();
    binder.Bind<engine::World>().ToValue(world);
    binder.Bind<engine::Resources>().ToValue(resources);
    binder.Bind<sdk::MediationClient>().ToValue(std::make_shared<testing_support::ScriptedMediationClient>());
    context.Start();

    if (c.expected == Provider::None) {
      EXPECT_FALSE(binder.HasBinding<IAdProvider>());
      continue;
    }
    const auto provider = binder.GetInstance<IAdProvider>();
    // Two lookups compared by pointer show the binding's scope: equal pointers mean one shared
    // instance, different ones mean that each request makes its own.
    const bool sharedOne = binder.GetInstance<IAdProvider>() == provider;
    if (c.expected == Provider::IronSource) {
      EXPECT_NE(std::dynamic_pointer_cast<IronSourceAdProvider>(provider), nullptr);
      EXPECT_FALSE(sharedOne);  // one for each injection
    } else {
      EXPECT_NE(std::dynamic_pointer_cast<FakeAdProvider>(provider), nullptr);
      EXPECT_TRUE(sharedOne);
    }
    EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
  }
}

}  // namespace
}  // namespace ads
