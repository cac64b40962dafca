/*
 * Drives the IronSource provider through IAdProvider over a scripted mediation client, checking
 * the calls it makes, how its show requests end and what it logs. A test starts the provider, asks
 * for an ad and raises listener events; these take effect in a later frame, where the pending task
 * completes and a recorder coroutine fills an Outcome. Starting must come before raising events,
 * because that is what registers the listener. Time moves only as the test steps the manual clock,
 * so delays are exact.
 */
#include "ads/ironsource/iron_source_ad_provider.h"

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ironsource/iron_source_ads_installer.h"
#include "core/async/coroutiner_context_view.h"
#include "core/di/injection_binder.h"
#include "engine/resources/resources.h"
#include "tests/ads/scripted_mediation_client.h"
#include "tests/core/async/async_fixture.h"
#include "tests/engine/platform/temp_folder.h"

namespace ads {
namespace {

using testing_support::ScriptedMediationClient;

// What became of a show request, and on which thread its waiter went on.
struct Outcome {
  // Empty until the request ends, which is how the tests tell a pending ad from a finished one.
  std::optional<AdWatchResult> result;
  std::thread::id thread;
};

// Both parameters are taken by value so that the coroutine frame owns them while it is suspended.
// The thread is read after the co_await and so names the one that resumed the waiter. If the
// awaited task throws, the outcome stays empty.
engine::Task<void> Record(engine::Task<AdWatchResult> ad, std::shared_ptr<Outcome> outcome) {
  const AdWatchResult result = co_await std::move(ad);
  outcome->thread = std::this_thread::get_id();
  outcome->result = result;
}

// A provider made by its module over a scripted client, with the game's resources (so the shipped
// key) and the main-loop service on a root object of a world on the manual clock. Events reach the
// provider at the next frame's drain.
class IronSourceFixture : public core::testing_support::AsyncTest {
 protected:
  // Everything the provider depends on is bound before it is resolved on the last line: making it
  // without a bound client throws.
  explicit IronSourceFixture(const std::filesystem::path& resourceFolder) : resources(resourceFolder) {
    auto& root = world.Create("Root").AddComponent<core::CoroutinerContextView>();
    binder.Bind<sdk::MediationClient>().ToValue(client);
    binder.Bind<core::ICoroutineProvider>().ToValue(root);
    binder.Bind<engine::Resources>().ToValue(resources);
    installer.ContextInstaller()->ExecuteAfterBind(binder, commands);
    provider = binder.GetInstance<IAdProvider>();
  }

  // Drops the calls made by starting, so that later expectations list just what the test itself
  // caused. A test about starting calls provider->Start() directly instead.
  void Start() {
    provider->Start();
    client->calls.clear();
  }

  // The recorder task is kept in the fixture so that it can go on waiting after this returns; the
  // test and the coroutine share the outcome.
  std::shared_ptr<Outcome> Show(engine::Task<AdWatchResult> ad) {
    auto outcome = std::make_shared<Outcome>();
    recorders.push_back(Record(std::move(ad), outcome));
    return outcome;
  }
  std::shared_ptr<Outcome> ShowInterstitial(std::string placement = "Level_Complete") {
    return Show(provider->ShowInterstitialAd(std::move(placement)));
  }

  // Raises a client event, as the client would from its own thread, and lets the frame drain it.
  template <class Event>
  void Raise(Event event) {
    // Needs a started provider that is still alive, since Listener() is null otherwise. The
    // temporary shared pointer holds the listener for the length of the call.
    event(*client->Listener());
    Frame();
  }

  engine::Resources resources;
  std::shared_ptr<ScriptedMediationClient> client = std::make_shared<ScriptedMediationClient>();
  di::InjectionBinder binder;
  // Built from `binder`, so it has to stay declared after it.
  di::CommandBinder commands{binder};
  IronSourceAdsInstaller installer;
  std::shared_ptr<IAdProvider> provider;
  // Declared last and therefore destroyed first: tasks still waiting go before the provider whose
  // requests they await.
  std::vector<engine::Task<void>> recorders;
};

class IronSourceTest : public IronSourceFixture {
 protected:
  // The macro has to expand to a string literal, because it is joined to "/resources" by
  // adjacency.
  IronSourceTest() : IronSourceFixture(VQ_SOURCE_ROOT "/resources") {}
};

// The order is part of the check: the first load is requested before the listener is added. Both
// availability answers stay false although the client's interstitialReady is true, because no
// event has refreshed them yet.
TEST_F(IronSourceTest, StartInitialisesWithTheSettingsKeyThenLoadsAndListens) {
  provider->Start();
  EXPECT_EQ(client->calls, (std::vector<std::string>{"Init 5f3a9c21", "ShouldTrackNetworkState true",
                                                     "LoadInterstitial", "AddListener"}));
  EXPECT_FALSE(provider->HasInterstitialVideos());
  EXPECT_FALSE(provider->HasRewardedVideos());
}

TEST_F(IronSourceTest, EachProviderIsANewOneAndGoesWithItsOwner) {
  EXPECT_NE(binder.GetInstance<IAdProvider>(), provider);
  Start();
  const std::weak_ptr<IAdProvider> watched = provider;
  provider.reset();
  // Expires only when nothing else, neither the binder nor the client, holds a strong reference
  // after the start.
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(client->Listener(), nullptr);  // the client held it weakly
}

TEST_F(IronSourceTest, AnInterstitialThatClosesIsWatchedAndTheNextOneLoads) {
  Start();
  const auto ad = ShowInterstitial();
  EXPECT_EQ(client->calls, (std::vector<std::string>{"ShowInterstitial Level_Complete"}));
  Raise([](sdk::MediationListener& l) { l.OnInterstitialAdOpened(); });
  EXPECT_FALSE(ad->result);
  Raise([](sdk::MediationListener& l) { l.OnInterstitialAdClosed(); });
  EXPECT_EQ(ad->result, AdWatchResult::Watched);
  // One load, not two: the fixture's Start() cleared the initial one, so this is the request
  // caused by the close.
  EXPECT_EQ(client->Count("LoadInterstitial"), 1);
  EXPECT_TRUE(log->Contains("Showing interstitial"));
  EXPECT_TRUE(log->Contains("Ad opened"));
  EXPECT_TRUE(log->Contains("Ad Closed"));
}

// Each way the service ends a pending ad, and whether it asks for the next interstitial.
TEST_F(IronSourceTest, TheServiceEndsAPendingAdByEachOfItsEvents) {
  struct Case {
    const char* name;
    bool rewarded;
    void (*event)(sdk::MediationListener&);
    AdWatchResult result;
    // LoadInterstitial calls expected after the start's own: 1 when an interstitial ends, 0 when a
    // rewarded ad does.
    int loads;
    std::vector<std::string> errors;
  };
  // Static so that the lambdas below can name it without a capture; `event` is a plain function
  // pointer, and a capturing lambda does not convert to one.
  static const sdk::MediationError kError{509, "no fill"};
  const std::vector<Case> cases = {
      {"interstitial closed", false, [](sdk::MediationListener& l) { l.OnInterstitialAdClosed(); },
       AdWatchResult::Watched, 1, {}},
      {"interstitial show failed", false, [](sdk::MediationListener& l) { l.OnInterstitialAdShowFailed(kError); },
       AdWatchResult::Closed, 1,
       {"Failed to show interstitial. See next log for more details", "no fill (code 509)"}},
      {"demand-only load failed", false,
       [](sdk::MediationListener& l) { l.OnInterstitialAdLoadFailedDemandOnly("7", kError); }, AdWatchResult::Closed,
       1, {"Failed to load interstitial 7. See next log for more details", "no fill (code 509)"}},
      {"demand-only show failed", false,
       [](sdk::MediationListener& l) { l.OnInterstitialAdShowFailedDemandOnly("7", kError); }, AdWatchResult::Closed,
       1, {"Failed to show interstitial 7. See next log for more details", "no fill (code 509)"}},
      {"rewarded closed", true, [](sdk::MediationListener& l) { l.OnRewardedVideoAdClosed(); },
       AdWatchResult::Watched, 0, {}},
      {"rewarded show failed", true, [](sdk::MediationListener& l) { l.OnRewardedVideoAdShowFailed(kError); },
       AdWatchResult::Closed, 0, {}},
  };
  // The cases share one provider, started anew each time. Adding the listener again replaces the
  // client's weak pointer, so an event still arrives once, and clearing calls and log keeps the
  // counts and errors to a single case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    log->Clear();
    const auto ad = c.rewarded ? Show(provider->ShowRewardedAd("GenericRewarded")) : ShowInterstitial();
    // Raised in the interstitial cases too, so a reward may end a pending request of neither kind.
    Raise([](sdk::MediationListener& l) { l.OnRewardedVideoAdRewarded("GenericRewarded"); });
    EXPECT_FALSE(ad->result);  // the reward itself ends nothing
    Raise(c.event);
    EXPECT_EQ(ad->result, c.result);
    EXPECT_EQ(client->Count("LoadInterstitial"), c.loads);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error), c.errors);
  }
}

// The two kinds share a single pending slot: a rewarded request displaces an interstitial just as
// another interstitial does. The older ad ends within the newer call, with no frame between, and
// the log text depends on the kind newly asked for. The client is told nothing about the
// displacement; it sees three show calls.
TEST_F(IronSourceTest, ANewerRequestClosesTheAdStillOpen) {
  Start();
  const auto first = ShowInterstitial("Level_Complete");
  const auto second = ShowInterstitial("Level_Failed");
  EXPECT_EQ(first->result, AdWatchResult::Closed);
  EXPECT_FALSE(second->result);
  EXPECT_TRUE(log->Contains("ShowAd called, but currently shown ad is supposedly not over yet. Closing previous."));
  const auto rewarded = Show(provider->ShowRewardedAd("GenericRewarded"));
  EXPECT_EQ(second->result, AdWatchResult::Closed);
  EXPECT_TRUE(
      log->Contains("ShowRewardedAd called, but currently shown ad is supposedly not over yet. Closing previous."));
  Raise([](sdk::MediationListener& l) { l.OnRewardedVideoAdClosed(); });
  EXPECT_EQ(rewarded->result, AdWatchResult::Watched);
  EXPECT_EQ(client->calls, (std::vector<std::string>{"ShowInterstitial Level_Complete", "ShowInterstitial Level_Failed",
                                                     "ShowRewardedVideo GenericRewarded"}));
}

// Whoever hears "Closed" asks for the next ad at once: every request still ends exactly once.
TEST_F(IronSourceTest, ARequestMadeByTheWaiterOfAClosedAdStillEndsOnce) {
  Start();
  const auto retried = std::make_shared<Outcome>();
  // The coroutine takes what it needs as parameters, which its frame keeps. Captures would live in
  // the temporary lambda object and be gone after this statement, while the coroutine is still
  // suspended.
  const auto retrier = [](engine::Task<AdWatchResult> ad, IAdProvider& ads,
                          std::shared_ptr<Outcome> retry) -> engine::Task<void> {
    co_await std::move(ad);
    retry->result = co_await ads.ShowInterstitialAd("Retry");
  }(provider->ShowInterstitialAd("Level_Complete"), *provider, retried);
  // Closing the first ad resumes the retrier inside this call, so "Retry" is requested while
  // "Level_Failed" is still being set up. The retry is then displaced in its turn and ends Closed,
  // and "Level_Failed" remains the pending one.
  const auto second = ShowInterstitial("Level_Failed");
  EXPECT_EQ(retried->result, AdWatchResult::Closed);
  EXPECT_FALSE(second->result);
  Raise([](sdk::MediationListener& l) { l.OnInterstitialAdClosed(); });
  EXPECT_EQ(second->result, AdWatchResult::Watched);
}

// The returned task is already complete, so its result can be read without a frame passing. The
// client gets a load request and no show call.
TEST_F(IronSourceTest, NoInterstitialReadyIsNotTimeForAdAtOnceAndALoad) {
  Start();
  client->interstitialReady = false;
  auto ad = provider->ShowInterstitialAd("Level_Complete");
  ASSERT_TRUE(ad.IsDone());
  EXPECT_EQ(ad.Result(), AdWatchResult::NotTimeForAd);
  EXPECT_EQ(client->calls, (std::vector<std::string>{"LoadInterstitial"}));
  EXPECT_TRUE(log->Contains("Interstitial is not ready"));
}

// A plain load failure leaves the pending ad open, unlike the demand-only one in the table above,
// which ends it as Closed.
TEST_F(IronSourceTest, ALoadFailureLoadsOnceMoreThreeRealSecondsLaterWithoutEndingTheAd) {
  Start();
  // Game time stands still, so only a delay measured in real seconds can run out.
  world.time().SetTimeScale(0);
  const auto ad = ShowInterstitial();
  client->calls.clear();
  Raise([](sdk::MediationListener& l) { l.OnInterstitialAdLoadFailed({1, "timeout"}); });
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Failed to load interstitial. See next log for more details", "timeout (code 1)"}));
  // After 2.9 seconds the delay of 3 has not run out; 0.2 more makes 3.1 and the load comes. The
  // 10 seconds after that show that one failure gives one retry, not a series.
  clock.Advance(2.9);
  Frame();
  EXPECT_EQ(client->Count("LoadInterstitial"), 0);
  clock.Advance(0.2);
  Frame(2);
  EXPECT_EQ(client->Count("LoadInterstitial"), 1);
  clock.Advance(10);
  Frame(2);
  EXPECT_EQ(client->Count("LoadInterstitial"), 1);
  EXPECT_FALSE(ad->result);
}

// The provider goes while the reload delay is running. When the 5 seconds have passed, the delayed
// step must find it gone and leave the client alone.
TEST_F(IronSourceTest, NoReloadAfterALoadFailureOnceTheProviderIsGone) {
  Start();
  Raise([](sdk::MediationListener& l) { l.OnInterstitialAdLoadFailed({1, "timeout"}); });
  provider.reset();
  clock.Advance(5);
  Frame(2);
  EXPECT_EQ(client->Count("LoadInterstitial"), 0);
}

TEST_F(IronSourceTest, EventsFromAWorkerThreadAreHandledOnTheMainThread) {
  Start();
  const auto ad = ShowInterstitial();
  // Fetched here because the scripted client is for the main thread only. The worker copies the
  // shared pointer, which keeps the listener alive for it.
  const auto listener = client->Listener();
  std::thread worker([listener] {
    listener->OnInterstitialAdShowSucceeded();
    listener->OnInterstitialAdClosed();
  });
  // Joined before the check, so both events have certainly been raised and the missing result
  // shows that they are queued, not that the worker was slow.
  worker.join();
  EXPECT_FALSE(ad->result);  // waits for the main thread's drain
  Frame();
  EXPECT_EQ(ad->result, AdWatchResult::Watched);
  EXPECT_EQ(ad->thread, std::this_thread::get_id());
  EXPECT_TRUE(log->Contains("Show succeded"));
}

TEST_F(IronSourceTest, EventsArrivingLateTwiceOrNeverEndTheAdOnce) {
  Start();
  const auto ad = ShowInterstitial();
  // This strong pointer lets the test raise events at will but does not keep the provider alive:
  // resetting the provider further down still ends the pending ad.
  const auto listener = client->Listener();
  listener->OnInterstitialAdClosed();
  listener->OnInterstitialAdClosed();
  Frame();
  EXPECT_EQ(ad->result, AdWatchResult::Watched);
  EXPECT_EQ(client->Count("LoadInterstitial"), 2);  // each close still asks for the next ad

  // Three frames without an event leave the ad open; passing frames alone do not time it out.
  const auto never = ShowInterstitial();
  Frame(3);
  EXPECT_FALSE(never->result);
  // Queued but not yet drained when the provider goes. The last frame must neither end the ad a
  // second time nor cause a call to the client, which is why the calls are cleared next.
  listener->OnInterstitialAdShowFailed({2, "late"});  // on its way while the provider goes
  client->calls.clear();
  provider.reset();
  EXPECT_EQ(never->result, AdWatchResult::Closed);  // the provider's going ends it
  Frame();
  EXPECT_TRUE(client->calls.empty());
}

// The signals carry the current state rather than a change, so two equal events give {true, true}
// and a subscriber must cope with repeats.
TEST_F(IronSourceTest, AvailabilityIsRaisedOnEveryRefreshChangedOrNot) {
  Start();
  std::vector<bool> interstitial, rewarded;
  const auto i = provider->InterstitialAdAvailabilityChanged().Connect([&](bool v) { interstitial.push_back(v); });
  const auto r = provider->RewardedAdAvailabilityChanged().Connect([&](bool v) { rewarded.push_back(v); });
  Raise([](sdk::MediationListener& l) { l.OnInterstitialAdReady(); });
  Raise([](sdk::MediationListener& l) { l.OnInterstitialAdReady(); });
  EXPECT_EQ(interstitial, (std::vector<bool>{true, true}));
  EXPECT_TRUE(provider->HasInterstitialVideos());

  // Set before the event is raised, because the provider asks the client while handling it; an
  // event saying true would otherwise still give false.
  client->rewardedAvailable = true;
  Raise([](sdk::MediationListener& l) { l.OnRewardedVideoAvailabilityChanged(true); });
  Raise([](sdk::MediationListener& l) { l.OnRewardedVideoAvailabilityChanged(true); });
  EXPECT_EQ(rewarded, (std::vector<bool>{true, true}));
  EXPECT_TRUE(provider->HasRewardedVideos());
  // The service's own answer wins over what the event said.
  client->rewardedAvailable = false;
  Raise([](sdk::MediationListener& l) { l.OnRewardedVideoAvailabilityChanged(true); });
  EXPECT_FALSE(provider->HasRewardedVideos());
  EXPECT_EQ(rewarded.back(), false);
}

TEST_F(IronSourceTest, PlacementQueriesAskTheServiceForReadinessAndCapping) {
  Start();
  client->rewardedAvailable = true;
  Raise([](sdk::MediationListener& l) { l.OnRewardedVideoAvailabilityChanged(true); });
  client->capped = {"Level_Failed"};
  EXPECT_TRUE(provider->HasInterstitialAndNotCapped("Level_Complete"));
  EXPECT_FALSE(provider->HasInterstitialAndNotCapped("Level_Failed"));
  EXPECT_TRUE(provider->HasRewardedVideoAndNotCapped("GenericRewarded"));
  EXPECT_FALSE(provider->HasRewardedVideoAndNotCapped("Level_Failed"));
  // No event follows this change, yet the next query answers false: placement queries ask the
  // client at the time of the call, whereas HasInterstitialVideos waits for an event to refresh
  // it.
  client->interstitialReady = false;
  EXPECT_FALSE(provider->HasInterstitialAndNotCapped("Level_Complete"));
}

// Hiding is done by destroying the banner, not by keeping a loaded one out of sight.
TEST_F(IronSourceTest, TheBannerIsLoadedAtTheBottomAndDestroyed) {
  Start();
  provider->ShowBanner();
  provider->HideBanner();
  EXPECT_EQ(client->calls, (std::vector<std::string>{"LoadBanner Bottom", "DestroyBanner"}));
}

TEST_F(IronSourceTest, WithoutAMediationClientMakingTheProviderFailsSayingWhereItBelongs) {
  binder.Unbind<sdk::MediationClient>();
  // The message itself is checked, so the exception is caught by hand. The fixture's own provider
  // was made while the client was bound; it is this second instance that fails.
  try {
    binder.GetInstance<IAdProvider>();
    FAIL() << "made a provider without a client";
  } catch (const std::logic_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "IronSourceAdProvider needs an sdk::MediationClient: the application binds it with its services "
              "(app/game_session.cpp)");
  }
}

// The resources of a settings test: only the record its parameter holds ("" for none).
struct KeyRecord {
  explicit KeyRecord(const char* text) {
    if (*text) folder.Write("Settings/IronSourceSettings.json", text);
  }
  engine::testing::TempFolder folder;
};

// A record that is missing, of the wrong shape or with a bad key leaves the service unstarted.
class IronSourceSettingsTest : public KeyRecord, public IronSourceFixture, public testing::WithParamInterface<const char*> {
 protected:
  // The order of the bases matters: KeyRecord is built first, so the folder exists and holds its
  // record before the fixture makes its resources from that path, and it is destroyed last.
  IronSourceSettingsTest() : KeyRecord(GetParam()), IronSourceFixture(folder.Path()) {}
};

// Uses provider->Start() directly, since the fixture's helper would clear the calls and hide an
// unwanted Init.
TEST_P(IronSourceSettingsTest, ABadKeyLeavesTheServiceUnstarted) {
  provider->Start();
  EXPECT_TRUE(client->calls.empty());
  EXPECT_TRUE(log->Contains("IronSource is not started: Settings/IronSourceSettings holds no valid \"appKey\""));
}

// From "[]" on: an array instead of an object, no key, a number although it has eight digits, then
// texts of seven characters, of eight with a "g" that is no hexadecimal digit, and of nine.
INSTANTIATE_TEST_SUITE_P(Records, IronSourceSettingsTest,
                         testing::Values("", "[]", "{}", R"({"appKey": 12345678})", R"({"appKey": "5e1f0c7"})",
                                         R"({"appKey": "5e1f0c7g"})", R"({"appKey": "5e1f0c7a0"})"));

}  // namespace
}  // namespace ads
