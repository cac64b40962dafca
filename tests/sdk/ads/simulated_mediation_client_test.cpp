#include "sdk/ads/simulated_mediation_client.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/loop/thread_pool.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/ads/ad_overlay.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/sdk/ads/mediation_recorder.h"

namespace sdk {
namespace {

using Events = std::vector<std::string>;
using testing_support::MediationRecorder;

constexpr const char* kKey = "0badc0de";

AdMediationSettings Settings(double fillRate = 1) {
  AdMediationSettings settings;
  settings.appKey = kKey;
  settings.fillRate = fillRate;
  settings.loadLatencySeconds = 2;
  settings.adSeconds = 5;
  settings.closeButtonSeconds = 3;
  settings.placements["Level_Complete"] = {1};
  settings.placements["Never"] = {0};
  return settings;
}

// The client on the UI fixture's world and manual clock, its calls heard by a recorder; time
// passes in frames of 1/60 s, as in the game.
class MediationTest : public engine::ui::testing_support::UiTest {
 protected:
  void Make(AdMediationSettings settings = Settings()) {
    client.emplace(std::move(settings), clock, pool, world);
    client->AddListener(recorder);
  }
  // Made and initialised, its first rewarded video loaded.
  void Started(AdMediationSettings settings = Settings()) {
    Make(std::move(settings));
    client->Init(kKey);
    Seconds(2.1);
    Told();
  }
  // Frames until `seconds` more of the clock have passed.
  void Seconds(double seconds) {
    const double until = clock.Now() + seconds;
    while (clock.Now() < until) Frame();
  }
  Events Told() {
    pool.WaitIdle();
    return recorder->Take();
  }
  bool LoadInterstitial() {
    client->LoadInterstitial();
    Seconds(2.1);
    return Told() == Events{"InterstitialReady"};
  }
  // What the overlay's label `name` says.
  std::string Label(const std::string& name) const {
    for (const auto* text : client->overlay()->gameObject().GetComponentsInChildren<engine::ui::Text>())
      if (text->gameObject().name() == name) return text->text();
    return "(no label " + name + ")";
  }
  // Taps the close button's spot whether it shows or not.
  void TapClose() { Tap({1080 - 40 - 160, 1920 - 40 - 110}); }

  // Whether a line of `level` holds `text`.
  bool Logged(engine::LogLevel level, const std::string& text) const {
    for (const auto& line : log->Texts(level))
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  engine::ScopedLogCapture log;
  engine::ThreadPool pool{2};
  std::shared_ptr<MediationRecorder> recorder = std::make_shared<MediationRecorder>();
  std::optional<SimulatedMediationClient> client;
};

TEST_F(MediationTest, ALoadIsReadyAfterTheLatencyAndToldOnAWorker) {
  Make();
  client->Init(kKey);
  client->LoadInterstitial();
  Seconds(1.9);
  EXPECT_FALSE(client->IsInterstitialReady());
  EXPECT_FALSE(client->IsRewardedVideoAvailable());
  EXPECT_EQ(Told(), Events{});
  Seconds(0.2);
  EXPECT_TRUE(client->IsInterstitialReady());
  EXPECT_TRUE(client->IsRewardedVideoAvailable());
  const Events told = Told();
  EXPECT_EQ(told.size(), 2u);
  EXPECT_NE(std::find(told.begin(), told.end(), "InterstitialReady"), told.end());
  EXPECT_NE(std::find(told.begin(), told.end(), "RewardedAvailable"), told.end());
  const auto threads = recorder->Threads();
  EXPECT_FALSE(threads.empty());
  EXPECT_FALSE(threads.contains(std::this_thread::get_id()));
}

// A slow listener is waited for at the start of the next frame, so an answer reaches the game in
// the frame the clock decides, however the worker is scheduled: a headless run repeats itself.
TEST_F(MediationTest, WhatHappenedBeforeAFrameIsToldBeforeItRuns) {
  struct SlowListener : MediationListener {
    std::atomic<bool> ready{false};
    void OnInterstitialAdReady() override {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));  // a listener doing real work
      ready = true;
    }
  };
  const auto slow = std::make_shared<SlowListener>();
  Make();
  client->AddListener(slow);
  client->Init(kKey);
  client->LoadInterstitial();
  Seconds(2 + 1.0 / 60);  // the load ends within these frames; the last one waited for the telling
  EXPECT_TRUE(slow->ready);
  EXPECT_FALSE(Logged(engine::LogLevel::Warning, "took longer"));
}

TEST_F(MediationTest, WithoutFillALoadFailsAndRewardedVideosNeverComeAvailable) {
  Started(Settings(0));
  EXPECT_FALSE(client->IsRewardedVideoAvailable());
  client->LoadInterstitial();
  Seconds(2.1);
  EXPECT_EQ(Told(), Events{"InterstitialLoadFailed:509"});
  EXPECT_FALSE(client->IsInterstitialReady());
  Seconds(10);
  EXPECT_EQ(Told(), Events{});
}

TEST_F(MediationTest, AShownInterstitialRunsItsLengthAndIsUsedUp) {
  Started();
  ASSERT_TRUE(LoadInterstitial());
  const double shownAt = clock.Now();
  client->ShowInterstitial("Level_Failed");
  EXPECT_EQ(Told(), (Events{"InterstitialOpened", "InterstitialShowSucceeded"}));
  ASSERT_NE(client->overlay(), nullptr);
  EXPECT_EQ(Label("Title"), "Advertisement");
  EXPECT_EQ(Label("Placement"), "Level_Failed");
  EXPECT_EQ(Label("Countdown"), "5 s");
  EXPECT_FALSE(client->IsInterstitialReady());
  Seconds(3.1);
  EXPECT_EQ(Label("Countdown"), "2 s");
  Seconds(1.8);
  EXPECT_EQ(Told(), Events{});
  while (Told().empty()) Frame();
  EXPECT_NEAR(clock.Now() - shownAt, 5, 0.05);
  Frame();
  EXPECT_EQ(client->overlay(), nullptr);
  EXPECT_EQ(world.FindObjectOfType<AdOverlay>(), nullptr);
}

TEST_F(MediationTest, TheCloseButtonWorksOnlyOnceItHasAppeared) {
  Started();
  ASSERT_TRUE(LoadInterstitial());
  const double shownAt = clock.Now();
  client->ShowInterstitial("Level_Failed");
  Told();
  Seconds(2);
  EXPECT_EQ(client->overlay()->closeButton(), nullptr);
  TapClose();
  EXPECT_EQ(Told(), Events{});
  Seconds(1);
  ASSERT_NE(client->overlay()->closeButton(), nullptr);
  const engine::Vector2 spot = client->overlay()->closeButton()->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
  Tap(spot);
  EXPECT_EQ(Told(), Events{"InterstitialClosed"});
  EXPECT_LT(clock.Now() - shownAt, 3.5);  // well before the ad's own end
  Frame();
  EXPECT_EQ(client->overlay(), nullptr);
}

TEST_F(MediationTest, TheAdSwallowsTouchesMeantForTheGameBehindIt) {
  auto& game = MakeCanvas("Game");
  MakeButton("Behind", game, {0, 0}, {1080, 1920});
  Started();
  ASSERT_TRUE(LoadInterstitial());
  client->ShowInterstitial("Level_Failed");
  Tap({540, 960});
  TapClose();
  EXPECT_EQ(clicks, 0);
  Seconds(5);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(MediationTest, ShowsThatCannotGoAheadAreToldAsShowFailures) {
  const struct {
    const char* name;
    bool init;
    bool load;
    const char* placement;
    std::string failure;
  } cases[] = {
      {"not initialised", false, false, "Level_Failed", "InterstitialShowFailed:501"},
      {"nothing loaded", true, false, "Level_Failed", "InterstitialShowFailed:520"},
      {"capped at 0", true, true, "Never", "InterstitialShowFailed:524"},
  };
  for (const auto& c : cases) {
    Make();
    if (c.init) client->Init(kKey);
    if (c.load) LoadInterstitial();
    Told();
    client->ShowInterstitial(c.placement);
    EXPECT_EQ(Told(), Events{c.failure}) << c.name;
    EXPECT_EQ(client->overlay(), nullptr) << c.name;
  }
}

TEST_F(MediationTest, APlacementIsCappedAfterItsShowsOfTheSession) {
  Started();
  EXPECT_FALSE(client->IsInterstitialPlacementCapped("Level_Complete"));
  EXPECT_TRUE(client->IsInterstitialPlacementCapped("Never"));
  EXPECT_TRUE(client->IsRewardedVideoPlacementCapped("Never"));
  ASSERT_TRUE(LoadInterstitial());
  client->ShowInterstitial("Level_Complete");
  Seconds(5.1);
  Told();
  EXPECT_TRUE(client->IsInterstitialPlacementCapped("Level_Complete"));
  EXPECT_FALSE(client->IsInterstitialPlacementCapped("Level_Failed"));  // not named: never capped
  ASSERT_TRUE(LoadInterstitial());
  client->ShowInterstitial("Level_Complete");
  EXPECT_EQ(Told(), Events{"InterstitialShowFailed:524"});
  EXPECT_TRUE(client->IsInterstitialReady());  // a refused show keeps the loaded ad
  client->ShowInterstitial("Level_Failed");
  EXPECT_EQ(Told(), (Events{"InterstitialOpened", "InterstitialShowSucceeded"}));
}

TEST_F(MediationTest, ASecondShowWhileAnAdIsOnScreenFails) {
  Started();
  ASSERT_TRUE(LoadInterstitial());
  client->ShowInterstitial("Level_Failed");
  Told();
  client->ShowRewardedVideo("Bonus");
  EXPECT_EQ(Told(), Events{"RewardedShowFailed:526"});
  EXPECT_TRUE(client->IsRewardedVideoAvailable());
}

TEST_F(MediationTest, ARewardedVideoRewardsWhenClosedAndLoadsTheNext) {
  Started();
  ASSERT_TRUE(client->IsRewardedVideoAvailable());
  client->ShowRewardedVideo("Bonus");
  EXPECT_EQ(Told(), (Events{"RewardedUnavailable", "RewardedOpened"}));
  EXPECT_FALSE(client->IsRewardedVideoAvailable());
  Seconds(3.1);
  Tap(client->overlay()->closeButton()->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect().Center());
  EXPECT_EQ(Told(), (Events{"Rewarded:Bonus", "RewardedClosed"}));
  Seconds(2.1);
  EXPECT_EQ(Told(), Events{"RewardedAvailable"});
}

TEST_F(MediationTest, AnAdWhoseOverlayIsDestroyedFromOutsideEndsWithoutItsReward) {
  Started();
  client->ShowRewardedVideo("Bonus");
  Told();
  world.Destroy(client->overlay()->gameObject());
  Frame();
  EXPECT_EQ(Told(), Events{"RewardedClosed"});
  EXPECT_EQ(client->overlay(), nullptr);
  Seconds(2.1);
  EXPECT_EQ(Told(), Events{"RewardedAvailable"});
  client->ShowRewardedVideo("Bonus");
  EXPECT_EQ(Told(), (Events{"RewardedUnavailable", "RewardedOpened"}));
}

TEST_F(MediationTest, InitRefusesAKeyThatIsNotTheApplications) {
  for (const char* key : {"", "0badc0d", "0badc0dez", "feedbeef", "0BADC0DE"}) {
    Make();
    client->Init(key);
    client->LoadInterstitial();
    Seconds(2.1);
    const bool accepted = std::string(key) == "0BADC0DE";  // hexadecimal digits in either case
    EXPECT_EQ(client->IsRewardedVideoAvailable(), accepted) << key;
    const Events told = Told();
    if (accepted) continue;
    EXPECT_EQ(told, Events{"InterstitialLoadFailed:501"}) << key;
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Ad mediation: Init refused")) << key;
  }
}

TEST_F(MediationTest, AListenerGoneBeforeItsCallIsSkippedAndAThrowingOneIsLogged) {
  struct Throwing : MediationListener {
    void OnInterstitialAdReady() override { throw std::runtime_error("listener broke"); }
  };
  auto gone = std::make_shared<MediationRecorder>();
  auto throwing = std::make_shared<Throwing>();
  Make();
  client->AddListener(throwing);
  client->AddListener(gone);
  client->Init(kKey);
  client->LoadInterstitial();
  gone.reset();
  Seconds(2.1);
  const Events told = Told();
  EXPECT_NE(std::find(told.begin(), told.end(), "InterstitialReady"), told.end());
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "listener broke"));
}

TEST_F(MediationTest, DestroyedMidLoadItCancelsItsTimers) {
  Make();
  client->Init(kKey);
  client->LoadInterstitial();
  Seconds(1);
  client.reset();
  EXPECT_FALSE(clock.NextTimerDue().has_value());
  Seconds(3);
  EXPECT_EQ(Told(), Events{});
}

TEST_F(MediationTest, DestroyedMidAdItTakesTheOverlayDownAndTellsNothingMore) {
  Started();
  ASSERT_TRUE(LoadInterstitial());
  client->LoadBanner(BannerSize::Banner, BannerPosition::Bottom);
  client->ShowInterstitial("Level_Failed");
  Told();
  Seconds(1);
  client.reset();
  Frame();
  EXPECT_EQ(world.FindObjectOfType<AdOverlay>(), nullptr);
  EXPECT_EQ(world.FindObjectOfType<engine::ui::Canvas>(), nullptr);  // the banner's went too
  Seconds(5);
  EXPECT_EQ(Told(), Events{});
}

TEST_F(MediationTest, CallsNotYetToldWhenItGoesAreDropped) {
  std::mutex mutex;
  std::condition_variable released;
  bool go = false;
  Started();
  // The workers are held up, so what the client posts waits in its queue.
  for (int i = 0; i < 2; ++i)
    pool.Submit([&] {
      std::unique_lock lock(mutex);
      released.wait(lock, [&] { return go; });
    });
  client->ShowInterstitial("Level_Failed");  // nothing loaded: a failure to tell
  client->LoadInterstitial();
  client.reset();
  {
    const std::lock_guard lock(mutex);
    go = true;
  }
  released.notify_all();
  EXPECT_EQ(Told(), Events{});
}

TEST_F(MediationTest, TheBannerIsAStripAtTheBottomUntilDestroyed) {
  Started();
  client->LoadBanner(BannerSize::Banner, BannerPosition::Bottom);
  client->LoadBanner(BannerSize::Banner, BannerPosition::Bottom);  // one strip only
  ASSERT_TRUE(client->bannerShown());
  const auto canvases = world.FindObjectsOfType<engine::ui::Canvas>();
  ASSERT_EQ(canvases.size(), 1u);
  const auto* strip = canvases[0]->gameObject().GetComponentInChildren<engine::ui::Image>();
  ASSERT_NE(strip, nullptr);
  const engine::Rect rect = strip->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
  EXPECT_FLOAT_EQ(rect.y, 0);
  EXPECT_FLOAT_EQ(rect.width, 1080);
  EXPECT_GT(rect.height, 100);
  EXPECT_LT(rect.height, 300);
  EXPECT_FALSE(strip->raycastTarget());
  client->DestroyBanner();
  Frame();
  EXPECT_FALSE(client->bannerShown());
  EXPECT_TRUE(world.FindObjectsOfType<engine::ui::Canvas>().empty());
}

TEST_F(MediationTest, NetworkStateTrackingIsLoggedOnce) {
  Make();
  client->ShouldTrackNetworkState(true);
  client->ShouldTrackNetworkState(true);
  int lines = 0;
  for (const auto& line : log->Texts(engine::LogLevel::Info)) lines += line.starts_with("Ad mediation: network state");
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace sdk
