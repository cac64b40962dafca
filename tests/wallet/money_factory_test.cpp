/*
 * Checks the register of currencies, which finds a currency by name and creates money only for
 * currencies it knows. A currency is identified by the address of its single instance, so a
 * matching class or name is not enough. Each test starts with a factory of its own; the one test
 * that uses the process-wide factory puts the old one back.
 */
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/wallet/message_of.h"
#include "tests/wallet/test_currency.h"
#include "wallet/coins.h"
#include "wallet/money_ext.h"
#include "wallet/money_factory.h"

namespace wallet {
namespace {

using testing::Gems;
using testing::MessageOf;

// A space and a tab: the name is not empty, yet still counts as blank.
class Blank final : public CurrencyType<Blank> {
 public:
  std::string Name() const override { return " \t"; }
};

// A second class that calls itself Gems.
class FakeGems final : public CurrencyType<FakeGems> {
 public:
  std::string Name() const override { return "Gems"; }
};

TEST(MoneyFactoryTest, TypeOfFindsARegisteredNameAndOtherwiseListsTheNames) {
  MoneyFactory factory;
  // With nothing registered the list of names is empty, which leaves the bare comma in the
  // message.
  EXPECT_EQ(MessageOf<std::out_of_range>([&] { factory.TypeOf("Gems"); }),
            "No such currency found. Try these: , or add new currency using Register method.");
  factory.Register<Gems>();
  factory.Register<Coins>();
  EXPECT_EQ(&factory.TypeOf("Gems"), &Gems::Instance());
  // Names are case-sensitive, so "gems" is not found. Coins is listed first although Gems was
  // registered first.
  EXPECT_EQ(MessageOf<std::out_of_range>([&] { factory.TypeOf("gems"); }),
            "No such currency found. Try these: \"Coins\", \"Gems\", or add new currency using Register method.");
}

TEST(MoneyFactoryTest, RegisterRefusesBlankAndTakenNamesAndToleratesARepeat) {
  MoneyFactory factory;
  factory.Register<Gems>();
  // The same class again is harmless; only a different class with a taken name is refused.
  EXPECT_NO_THROW(factory.Register<Gems>());
  EXPECT_THAT(MessageOf<std::invalid_argument>([&] { factory.Register<Blank>(); }),
              ::testing::HasSubstr("its Name is blank"));
  EXPECT_EQ(MessageOf<std::invalid_argument>([&] { factory.Register<FakeGems>(); }),
            "Cannot register currency \"Gems\": another currency class has that name");
  // The refused class has not displaced the original.
  EXPECT_EQ(&factory.TypeOf("Gems"), &Gems::Instance());
  EXPECT_THROW(factory.TypeOf(" \t"), std::out_of_range);
}

TEST(MoneyFactoryTest, CreateTakesOnlyRegisteredSingleInstances) {
  MoneyFactory factory;
  EXPECT_THROW(factory.Create(Gems::Instance(), 5), std::out_of_range);
  factory.Register<Gems>();
  const Money money = factory.Create(Gems::Instance(), 5);
  EXPECT_EQ(money.Type, &Gems::Instance());
  EXPECT_EQ(money.amount, Amount(5));
  // The right class and name, but a second object at another address, so it is rejected even
  // though Gems is registered.
  const Gems impostor;
  EXPECT_EQ(MessageOf<std::invalid_argument>([&] { factory.Create(impostor, 5); }),
            "You should only use the reference to ICurrencyType provided by SingleInstance property.");
}

TEST(MoneyFactoryTest, MoneyExtCreatesThroughTheProcessFactory) {
  // The factory is static, so it is saved here and restored at the end for the other tests in the
  // process.
  const auto before = MoneyExt::Factory;
  MoneyExt::Factory = nullptr;
  EXPECT_THROW(MoneyExt::Of(1, Gems::Instance()), std::logic_error);
  MoneyExt::Factory = std::make_shared<MoneyFactory>();
  MoneyExt::Factory->Register<Gems>();
  EXPECT_EQ(MoneyExt::Of(2, Gems::Instance()).amount, Amount(2));
  MoneyExt::Factory = before;
}

TEST(MoneyFactoryTest, UnknownCurrencyIsOneInstanceNamedUnknown) {
  EXPECT_EQ(UnknownCurrency::Instance().Name(), "Unknown");
  EXPECT_EQ(&UnknownCurrency::Instance(), &UnknownCurrency::Instance());
}

}  // namespace
}  // namespace wallet
