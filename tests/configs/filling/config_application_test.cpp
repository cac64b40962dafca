/*
 * Follows configurable classes from registration to filling. Modules register classes with the
 * binder, BindConfigApplication then makes one object of each and offers them through
 * ConfigurableProvider, and a ConfigTypeFiller fills them later. Registration must therefore come
 * before BindConfigApplication, and a late one is refused. The tests compare addresses, since
 * consumers have to receive the very object that gets filled.
 */
#include <memory>
#include <stdexcept>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/interstitial_config.h"
#include "configs/filling/auto_configurable.h"
#include "configs/filling/config_application.h"
#include "configs/filling/config_property.h"
#include "configs/filling/configurable_provider.h"
#include "engine/log/capture.h"
#include "levels/level_based_configs.h"
#include "memory_config_provider.h"
#include "tests/support/game_types.h"
#include "wallet/wallet_config.h"

namespace configs {
namespace {

// This class and the next have the same shape but different keys, so filling one in place of the
// other would show in the numbers.
struct Lap {
  int Number = 0;
  static const ConfigClass& Descriptors() {
    static const auto described = ConfigClass::Of<Lap>({ConfigJsonProperty("Number", &Lap::Number, {.Key = "lap"})});
    return described;
  }
};

struct Flag {
  int Number = 0;
  static const ConfigClass& Descriptors() {
    static const auto described = ConfigClass::Of<Flag>({ConfigJsonProperty("Number", &Flag::Number, {.Key = "flag"})});
    return described;
  }
};

// A second Lap is dropped rather than replacing the first, so anyone already holding the first
// sees it filled. With lap at 3 and flag at 8, the dropped object stays at 0.
TEST(ConfigurableProviderTest, TheFirstObjectOfAClassStaysAndIsTheOneFilled) {
  ConfigurableProvider provider;
  const auto first = std::make_shared<Lap>(), second = std::make_shared<Lap>();
  const auto flag = std::make_shared<Flag>();
  provider.AddObjectToConfigure(Configurable::Of(first));
  provider.AddObjectToConfigure(Configurable::Of(flag));
  provider.AddObjectToConfigure(Configurable::Of(second));

  testing::MemoryConfigProvider values({{"lap", "3"}, {"flag", "8"}});
  // The same provider serves as primary and secondary, as falling back plays no part here.
  const auto filler = MakeConfigTypeFiller(values, values);
  std::vector<Configurable> configurables = provider.Configurables();
  // Stops the test on a wrong count, because the elements are indexed below.
  ASSERT_EQ(configurables.size(), 2u);
  for (const auto& configurable : configurables) filler->Fill(configurable);
  EXPECT_EQ(&configurables[0].As<Lap>(), first.get());
  EXPECT_EQ(first->Number, 3);
  EXPECT_EQ(flag->Number, 8);
  EXPECT_EQ(second->Number, 0);

  configurables.clear();  // a copy: the provider's list stays
  EXPECT_EQ(provider.Configurables().size(), 2u);
}

// The wrapper remembers its class, and asking for another throws instead of reinterpreting the
// object. A null pointer is refused on creation, so a Configurable that exists has an object
// behind it.
TEST(ConfigurableTest, IsOnlyEverTheObjectOfItsOwnClass) {
  const auto lap = Configurable::Of(std::make_shared<Lap>());
  EXPECT_THROW(lap.As<Flag>(), std::logic_error);
  EXPECT_THROW(Configurable::Of(std::shared_ptr<Lap>()), std::invalid_argument);
}

// Two modules registering one class get one object of it, bound and offered once.
TEST(BindConfigApplicationTest, AClassRegisteredTwiceIsMadeOnceInItsFirstPlace) {
  // Left empty, because this test looks at which objects are made and not at their values.
  testing::MemoryConfigProvider values;
  di::InjectionBinder binder;
  RegisterAutoConfigurable<Lap>(binder);
  RegisterAutoConfigurable<Flag>(binder);
  RegisterAutoConfigurable<Lap>(binder);
  BindConfigApplication(binder, values, values);
  // Registering Lap, Flag, Lap gives Lap, Flag: the repeat adds nothing and does not move Lap to
  // the end.
  const auto configurables = binder.GetInstance<ConfigurableProvider>()->Configurables();
  ASSERT_EQ(configurables.size(), 2u);
  EXPECT_EQ(&configurables[0].As<Lap>(), binder.GetInstance<Lap>().get());
  EXPECT_EQ(&configurables[1].As<Flag>(), binder.GetInstance<Flag>().get());
}

// A module that registers a class in its bindings, after the objects were made, would find it
// never made: the registration fails at once instead.
TEST(BindConfigApplicationTest, AClassRegisteredAfterTheObjectsWereMadeIsAProgrammingFault) {
  testing::MemoryConfigProvider values;
  di::InjectionBinder binder;
  RegisterAutoConfigurable<Lap>(binder);
  BindConfigApplication(binder, values, values);
  // Caught by hand to read the message, which must name the refused class so that the faulty
  // module can be found.
  try {
    RegisterAutoConfigurable<Flag>(binder);
    FAIL() << "a late class was taken";
  } catch (const std::logic_error& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("configs::(anonymous namespace)::Flag registered after"));
  }
  // The refused class leaves the list as it was, with Lap alone.
  EXPECT_EQ(binder.GetInstance<ConfigurableProvider>()->Configurables().size(), 1u);
}

TEST(BindConfigApplicationTest, BindsTheFillerTheProviderAndOneUnfilledObjectOfEveryGameConfigurationClass) {
  testing::MemoryConfigProvider remote, local;
  di::InjectionBinder binder;
  testing_support::RegisterGameTypes(binder);
  BindConfigApplication(binder, remote, local);

  EXPECT_NE(binder.GetInstance<ConfigTypeFiller>(), nullptr);
  const auto provider = binder.GetInstance<ConfigurableProvider>();
  // The interface and the concrete class must lead to one provider; a second instance would have a
  // list of its own.
  EXPECT_EQ(binder.GetInstance<IConfigurableProvider>().get(), provider.get());

  const auto configurables = provider->Configurables();
  // A class added to RegisterGameTypes changes this count and has to be given its place in the
  // order below.
  ASSERT_EQ(configurables.size(), 3u);
  const auto wallet = binder.GetInstance<wallet::WalletConfig>();
  const auto interstitial = binder.GetInstance<ads::InterstitialConfig>();
  const auto levels = binder.GetInstance<levels::LevelBasedConfigs>();
  // In the order the modules registered them.
  EXPECT_EQ(&configurables[0].As<ads::InterstitialConfig>(), interstitial.get());
  EXPECT_EQ(&configurables[1].As<levels::LevelBasedConfigs>(), levels.get());
  EXPECT_EQ(&configurables[2].As<wallet::WalletConfig>(), wallet.get());
  EXPECT_EQ(binder.GetInstance<wallet::WalletConfig>(), wallet);  // the same object for every consumer
  // Binding makes the objects but does not fill them, so the members are still null until the
  // filler is run.
  EXPECT_EQ(wallet->Defaults, nullptr);
  EXPECT_EQ(interstitial->General, nullptr);
  EXPECT_EQ(levels->LevelsOrder, nullptr);
}

}  // namespace
}  // namespace configs
