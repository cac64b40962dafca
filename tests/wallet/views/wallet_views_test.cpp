/*
 * Runs the wallet's on-screen components against a real wallet and a stepped clock. NewPlayer
 * loads the starting balance, Pass runs frames, and wallet calls change the balance; the tests
 * then read the label's text, colour and scale. Components start in the first frame after they are
 * added, so their fields are filled in before Pass is called. Whether NewPlayer comes before or
 * after that frame is what the first two tests vary.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/wallet/wallet_fixture.h"
#include "wallet/views/currency_debug_panel.h"
#include "wallet/views/currency_indicator.h"
#include "wallet/views/price_indicator.h"

namespace wallet {
namespace {

using testing::Gems;

// The wallet's screen components on a screen of one label each, over a wallet with 100 Gems.
class WalletViewsTest : public testing::WalletFixture {
 protected:
  void SetUp() override {
    WalletFixture::SetUp();
    world.scenes().CreateScene("Game");
    // Must be set before NewPlayer, which gives the player this starting balance.
    config->Defaults->Currencies["Gems"] = 100;
  }

  // Runs frames of 0.05 s until `seconds` more have passed.
  void Pass(double seconds) {
    // Repeated subtraction can leave a tiny remainder, and the tolerance keeps it from adding a
    // frame: Pass(0.3) is six frames.
    for (; seconds > 1e-9; seconds -= 0.05) {
      clock.Advance(0.05);
      world.loop().RunFrame();
    }
  }
  engine::ui::Text& Label(const char* name) { return world.Create(name).AddComponent<engine::ui::Text>(); }
  CurrencyIndicator& Indicator(engine::ui::Text& text) {
    auto& indicator = text.gameObject().AddComponent<CurrencyIndicator>();
    indicator.currencyName = "Gems";
    indicator.counter = text;
    return indicator;
  }
};

TEST_F(WalletViewsTest, AnIndicatorShowsTheBalanceAtOnceWhenItStartsAfterTheLoad) {
  NewPlayer();
  auto& text = Label("Balance");
  Indicator(text);
  Pass(0.05);
  // One frame is enough, so the first value is shown directly and not counted up to.
  EXPECT_EQ(text.text(), "100");
}

TEST_F(WalletViewsTest, AnIndicatorStartedBeforeTheLoadShowsTheLoadedBalance) {
  auto& text = Label("Balance");
  Indicator(text);
  Pass(0.05);
  EXPECT_EQ(text.text(), "");
  NewPlayer();
  // No frame runs after the load, so the text is set by the load's own event and without a count.
  EXPECT_EQ(text.text(), "100");
}

TEST_F(WalletViewsTest, AnIndicatorCountsToANewBalanceIn0point2SecondsAndRestoresItsScale) {
  NewPlayer();
  auto& text = Label("Balance");
  Indicator(text);
  // Stands for a scale left behind by an animation; the next change must reset it before counting.
  text.transform().SetLocalScale(engine::Vector3::Zero());
  Pass(0.05);
  wallet().Add(GemsOf(1900), "gift");
  EXPECT_EQ(text.transform().localScale(), engine::Vector3::One());
  // Half of the 0.2 s count, so the text lies between 100 and 100 + 1900 = 2000. The next 0.15 s
  // takes it past the end.
  Pass(0.1);
  const std::string midway = text.text();
  EXPECT_NE(midway, "100");
  EXPECT_NE(midway, "2.00k");
  Pass(0.15);
  EXPECT_EQ(text.text(), "2.00k");
}

// A change that comes while the count runs starts a new count from where the last one was aimed.
TEST_F(WalletViewsTest, ASecondChangeReplacesTheRunningCount) {
  NewPlayer();
  auto& text = Label("Balance");
  Indicator(text);
  Pass(0.05);
  wallet().Add(GemsOf(900), "gift");
  Pass(0.05);
  // The balance goes 100 + 900 = 1000, then 1000 - 1000 = 0, while the first count is still
  // running.
  wallet().Spend(GemsOf(1000), "shop");
  Pass(0.3);
  EXPECT_EQ(text.text(), "0");
  // The replaced count must be gone as well, not just finished later than the new one.
  EXPECT_EQ(engine::TweenManager::Of(world).activeCount(), 0);
}

TEST_F(WalletViewsTest, AnIndicatorDestroyedMidCountIsLeftAlone) {
  NewPlayer();
  auto& text = Label("Balance");
  auto& indicator = Indicator(text);
  Pass(0.05);
  wallet().Add(GemsOf(50), "gift");
  Pass(0.05);
  // Only the component is destroyed; the label stays, so anything still writing to it would show.
  world.Destroy(indicator);
  Pass(0.05);
  wallet().Add(GemsOf(50), "gift");
  // Read after the second Add, so any later difference could only come from a count that is still
  // running.
  const std::string left = text.text();
  Pass(0.3);
  EXPECT_EQ(text.text(), left);
  world.Destroy(text.gameObject());
  Pass(0.05);
  // With the label gone too, a change of balance must not reach for it.
  wallet().Add(GemsOf(50), "gift");
}

TEST_F(WalletViewsTest, AnIndicatorIgnoresOtherCurrencies) {
  NewPlayer();
  auto& text = Label("Balance");
  Indicator(text);
  Pass(0.05);
  AccountChangedArgs other;
  // A load event shows its value at once, so a missing currency check would put "5" on the label
  // straight away.
  other.IsInitialization = true;
  other.Type = &UnknownCurrency::Instance();
  other.Value = 5;
  binder.GetInstance<AccountValueChanged>()->Dispatch(other);
  EXPECT_EQ(text.text(), "100");
}

// Sells one thing at a price the test sets.
class Priced : public engine::Component, public IHasPrice {
 public:
  Money Price() const override { return price; }
  Money price{Gems::Instance(), 0};
};

TEST_F(WalletViewsTest, APriceIsGreenWhileTheWalletCanPayAndRedOnceItCannot) {
  NewPlayer();
  auto& text = Label("Price");
  auto& priced = text.gameObject().AddComponent<Priced>();
  // Exactly the balance: being able to pay includes spending everything.
  priced.price = GemsOf(100);
  auto& indicator = text.gameObject().AddComponent<PriceIndicator>();
  indicator.text = text;
  auto& tweens = engine::TweenManager::Of(world);
  float pulse = 0;
  indicator.animateWhenCanBuy = tweens.To([&] { return pulse; }, [&](float value) { pulse = value; }, 1, 1).SetLoops(-1);
  // Paused first, so that only the indicator can have set it playing.
  indicator.animateWhenCanBuy.Pause();
  Pass(0.1);
  EXPECT_EQ(text.text(), "100$");
  EXPECT_EQ(text.color(), engine::Color::Green());
  EXPECT_TRUE(indicator.animateWhenCanBuy.isPlaying());
  priced.price = GemsOf(1500);
  // No event tells of the new price; one frame is enough for the indicator to notice it.
  Pass(0.05);
  EXPECT_EQ(text.text(), "1.50k$");
  EXPECT_EQ(text.color(), engine::Color::Red());
  EXPECT_FALSE(indicator.animateWhenCanBuy.isPlaying());
  // Back at its start value: the animation is rewound, not just stopped midway.
  EXPECT_EQ(pulse, 0);
}

TEST_F(WalletViewsTest, APriceIndicatorWithoutAPriceSaysSoOnce) {
  engine::ScopedLogCapture log;
  NewPlayer();
  auto& text = Label("Price");
  text.gameObject().AddComponent<PriceIndicator>().text = text;
  Pass(0.2);
  // Four frames have run, so the error is not repeated in each of them.
  EXPECT_EQ(log->Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(text.text(), "");
}

class CurrencyDebugPanelTest : public WalletViewsTest {
 protected:
  void SetUp() override {
    WalletViewsTest::SetUp();
    // Bound before any panel is added, since a panel needs the preferences when it starts.
    binder.Bind<engine::Preferences>().ToValue(preferences);
  }
  CurrencyDebugPanel& Panel(engine::ui::Text& text) {
    auto& panel = text.gameObject().AddComponent<CurrencyDebugPanel>();
    panel.currencyName = "Gems";
    panel.amountText = text;
    // The panel starts in this frame and reads its remembered amount.
    Pass(0.05);
    return panel;
  }

  engine::testing::TempFolder folder;
  engine::Preferences preferences{folder / "prefs.json"};
};

TEST_F(CurrencyDebugPanelTest, StartsAt100ScalesByTensNeverBelow1AndRemembersTheAmount) {
  NewPlayer();
  auto& text = Label("Row");
  auto& panel = Panel(text);
  EXPECT_EQ(panel.currentAmount(), 100);
  EXPECT_EQ(text.text(), "100");
  panel.Increase();
  EXPECT_EQ(text.text(), "1.00k");
  // Two steps down from 1000: first 100, then 10.
  panel.Decrease();
  panel.Decrease();
  EXPECT_EQ(panel.currentAmount(), 10);
  // The key holds the currency's name, so the second panel for Gems picks up this value in place
  // of the default 100.
  preferences.SetFloat("currency_debug_Gems", 5);
  auto& again = Panel(Label("Row again"));
  EXPECT_EQ(again.currentAmount(), 5);
  // 5 / 10 would be 0.5, which is raised to the minimum of 1 and stored at once.
  again.Decrease();
  EXPECT_EQ(again.currentAmount(), 1);
  EXPECT_EQ(preferences.GetFloat("currency_debug_Gems"), 1);
}

TEST_F(CurrencyDebugPanelTest, AddsItsAmountAndResetsTheBalanceToNothing) {
  NewPlayer();
  auto& panel = Panel(Label("Row"));
  panel.Increase();
  panel.AddCurrent();
  // The starting 100 plus the panel's 100 * 10 = 1000.
  EXPECT_EQ(wallet().GetAmountOf(Gems::Instance()), Amount(1100));
  EXPECT_EQ(changes.back().transactionInfo.Info, "debug_add");
  panel.Reset();
  // Reset goes to zero, not back to the starting balance of 100.
  EXPECT_EQ(wallet().GetAmountOf(Gems::Instance()), Amount(0));
  EXPECT_EQ(changes.back().transactionInfo.Info, "debug_reset");
  // Adding and resetting together ask for a single save.
  EXPECT_EQ(saveRequests, 1);
}

}  // namespace
}  // namespace wallet
