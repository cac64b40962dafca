/*
 * Drives an installed Advertiser against a scripted provider, a manual clock and sounds that count
 * their mutes. A show test starts a request, ends it through the provider's Finish or Fail or by
 * moving the clock, and then reads the task. The shared journal holds signals, mutes and provider
 * calls in the order they happened, so comparing it checks the sequence as well as the content.
 * Time-outs, availability polls and coroutines move on only when the test advances the clock or
 * runs frames.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/pause_tracker.h"
#include "engine/log/capture.h"
#include "tests/ads/advertiser_fixture.h"

namespace ads::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ShowFunction = engine::Task<AdWatchResult> (IAdvertiser::*)(std::string);

// Install has already initialised the advertiser through the module's initializer, so the call
// here is the second one and must not start the provider again.
TEST_F(AdvertiserTest, InitializeStartsTheProviderOnce) {
  Install();
  advertiser->Initialize();
  EXPECT_EQ(provider->starts, 1);
}

TEST_F(AdvertiserTest, TheLevelQueryAsksTheProviderOnlyFromTheConfiguredLevelOn) {
  Install();
  struct Case {
    int level;
    bool providerHas;
    bool expected;
    bool asked;
  };
  // The fixture configures level 3. At level 2 the answer is no although the provider has an ad,
  // and the empty journal shows it was not asked; from 3 on it is asked, and its own answer comes
  // back.
  for (const Case& c : {Case{2, true, false, false}, Case{3, true, true, true}, Case{3, false, false, true},
                        Case{9, true, true, true}}) {
    journal.clear();
    provider->interstitialReady = c.providerHas;
    EXPECT_EQ(advertiser->HasInterstitialAndNotCapped("Level_Complete", c.level), c.expected) << c.level;
    EXPECT_EQ(!journal.empty(), c.asked) << c.level;
  }
}

TEST_F(AdvertiserTest, TheLevelQueryCannotBeAnsweredBeforeTheConfigurationIsApplied) {
  Install();
  // The config object is shared with the advertiser, so dropping General here takes effect even
  // after Install.
  config->General.reset();
  EXPECT_THROW(advertiser->HasInterstitialAndNotCapped("Level_Complete", 5), std::logic_error);
}

TEST_F(AdvertiserTest, WhilePausedBothPlacementQueriesAreFalse) {
  Install();
  // The signal is dispatched by hand, so the world's loop itself is not paused.
  PauseTracker::ApplicationPause().Dispatch(true);
  EXPECT_FALSE(advertiser->HasInterstitialAndNotCapped("Level_Complete"));
  EXPECT_FALSE(advertiser->HasInterstitialAndNotCapped("Level_Complete", 5));
  EXPECT_FALSE(advertiser->HasRewardedVideoAndNotCapped("Shop"));
  EXPECT_TRUE(advertiser->HasRewardedVideos());  // the unfiltered answers stay the provider's
  PauseTracker::ApplicationPause().Dispatch(false);
  EXPECT_TRUE(advertiser->HasInterstitialAndNotCapped("Level_Complete"));
  EXPECT_TRUE(advertiser->HasRewardedVideoAndNotCapped("Shop"));
}

// Both kinds: the request, the mute before the provider is asked, the hand-over, the result, the
// unmute after it, then the result signal; an empty placement becomes the kind's generic one.
TEST_F(AdvertiserTest, AShowRequestRunsItsStepsInOrderForBothKinds) {
  Install();
  // Opened after Install, so that only what the shows themselves log is compared at the end.
  engine::ScopedLogCapture log;
  struct Case {
    ShowFunction show;
    std::string placement;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {&IAdvertiser::ShowInterstitialAd, "Level_Complete",
       {"InterstitialAdRequested true Level_Complete", "mute", "interstitial Level_Complete",
        "InterstitialAdStarted Level_Complete", "unmute", "InterstitialAdWatched Watched Level_Complete"}},
      {&IAdvertiser::ShowInterstitialAd, "",
       {"InterstitialAdRequested true GenericInt", "mute", "interstitial GenericInt", "InterstitialAdStarted GenericInt",
        "unmute", "InterstitialAdWatched Watched GenericInt"}},
      {&IAdvertiser::ShowRewardedAd, "",
       {"RewardedAdRequested true GenericRewarded", "mute", "rewarded GenericRewarded",
        "RewardedAdStarted GenericRewarded", "unmute", "RewardedAdWatched Watched GenericRewarded"}},
  };
  for (const Case& c : cases) {
    journal.clear();
    // The member pointer lets one loop run both show methods. The provider has not answered yet,
    // so the task has to be pending with the sound muted exactly once.
    auto task = (advertiser.get()->*c.show)(c.placement);
    EXPECT_FALSE(task.IsDone());
    EXPECT_EQ(sounds.depth, 1);
    ASSERT_TRUE(provider->Finish(AdWatchResult::Watched));
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), AdWatchResult::Watched);
    EXPECT_EQ(journal, c.expected) << c.placement;
  }
  // One error for each of the two empty placements; the named one logs none.
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Placement was not set, using generic", "Placement was not set, using generic"}));
}

TEST_F(AdvertiserTest, TheRequestIsMadeEvenWhenNoAdIsThereAndThePassesTheProvidersResultOn) {
  Install();
  // Readiness only sets the flag in the request signal. It does not stop the show: the provider is
  // still asked, and its answer becomes the result.
  provider->interstitialReady = false;
  auto task = advertiser->ShowInterstitialAd("Level_Failed");
  provider->Finish(AdWatchResult::NotTimeForAd);
  EXPECT_EQ(task.Result(), AdWatchResult::NotTimeForAd);
  EXPECT_EQ(journal.front(), "InterstitialAdRequested false Level_Failed");
  EXPECT_EQ(journal.back(), "InterstitialAdWatched NotTimeForAd Level_Failed");
}

TEST_F(AdvertiserTest, WithAdsRemovedInterstitialsAreDisabledSilentlyWhileRewardedOnesRun) {
  Install();
  disabler->RemoveAds();
  auto interstitial = advertiser->ShowInterstitialAd("Level_Complete");
  // Done without any Finish, as the request is answered before it gets to the provider.
  ASSERT_TRUE(interstitial.IsDone());
  EXPECT_EQ(interstitial.Result(), AdWatchResult::Disabled);
  EXPECT_THAT(journal, IsEmpty());  // no signal, no mute, no provider
  auto rewarded = advertiser->ShowRewardedAd("Shop");
  provider->Finish(AdWatchResult::Watched);
  EXPECT_EQ(rewarded.Result(), AdWatchResult::Watched);
  EXPECT_EQ(journal.back(), "RewardedAdWatched Watched Shop");
  journal.clear();
  advertiser->ShowBanner();
  // The banner request is still signalled, with false for its availability, but the provider is
  // not told to show anything.
  EXPECT_THAT(journal, ElementsAre("BannerRequested false default"));
}

TEST_F(AdvertiserTest, ABannerIsRequestedShownAndTold) {
  Install();
  advertiser->ShowBanner();
  advertiser->HideBanner();
  // No mute or unmute appears, so a banner leaves the sound alone. BannerWatched is told before
  // the provider hides the banner.
  EXPECT_THAT(journal, ElementsAre("BannerRequested true default", "show banner", "BannerStarted default",
                                   "BannerWatched default", "hide banner"));
}

TEST_F(AdvertiserTest, AFailingProviderStillUnmutesAndTheFailureReachesTheCaller) {
  Install();
  auto task = advertiser->ShowInterstitialAd("Level_Complete");
  provider->Fail(std::make_exception_ptr(std::runtime_error("no fill")));
  ASSERT_TRUE(task.IsDone());
  // The task keeps the provider's exception and rethrows it when the result is read.
  EXPECT_THROW(task.Result(), std::runtime_error);
  EXPECT_EQ(sounds.depth, 0);
  // The journal ends with the unmute: a failed show raises no InterstitialAdWatched, so a listener
  // to that signal alone does not hear of the failure.
  EXPECT_THAT(journal, ElementsAre("InterstitialAdRequested true Level_Complete", "mute", "interstitial Level_Complete",
                                   "InterstitialAdStarted Level_Complete", "unmute"));
}

// A provider that throws as it is asked, or answers before it returns: the sound is as before,
// and no time-out is left behind.
TEST_F(AdvertiserTest, AProviderThatThrowsOrAnswersAtOnceLeavesNothingBehind) {
  Install();
  // This throws inside the advertiser's own call to the provider. The show method still returns
  // normally, with the exception in a task that is already done.
  provider->onShow = [](const std::string&, const ScriptedAdProvider::Answer&) { throw std::runtime_error("SDK"); };
  auto thrown = advertiser->ShowInterstitialAd("Level_Complete");
  ASSERT_TRUE(thrown.IsDone());
  EXPECT_THROW(thrown.Result(), std::runtime_error);
  EXPECT_EQ(sounds.depth, 0);
  // Answers while the advertiser is still inside its call, so the result is there before any
  // waiting could begin.
  provider->onShow = [](const std::string&, const ScriptedAdProvider::Answer& answer) {
    answer.TrySetResult(AdWatchResult::NotTimeForAd);
  };
  journal.clear();
  auto answered = advertiser->ShowInterstitialAd("Level_Complete");
  ASSERT_TRUE(answered.IsDone());
  EXPECT_EQ(answered.Result(), AdWatchResult::NotTimeForAd);
  EXPECT_EQ(journal.back(), "InterstitialAdWatched NotTimeForAd Level_Complete");
  EXPECT_EQ(sounds.depth, 0);
  // An empty value means that no timer is pending; a time-out left over would show up here as the
  // next one due.
  EXPECT_FALSE(clock.NextTimerDue().has_value());
}

TEST_F(AdvertiserTest, AResultThatNeverComesFailsTheRequestAfterTheTimeOut) {
  Install();
  engine::ScopedLogCapture log;
  auto task = advertiser->ShowRewardedAd("Shop");
  // Stops one second short of the limit: at 119 s the request is still pending and the sound
  // muted. The next second reaches 120 s exactly, which is enough to fail it.
  Wait(Advertiser::kResultTimeoutSeconds - 1);
  EXPECT_FALSE(task.IsDone());
  EXPECT_EQ(sounds.depth, 1);
  Wait(1);
  ASSERT_TRUE(task.IsDone());
  EXPECT_THROW(task.Result(), std::runtime_error);
  EXPECT_EQ(sounds.depth, 0);
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
            std::vector<std::string>{"No result for the ad \"Shop\" after 120 seconds: it counts as failed"});
  // The answer that comes after all changes nothing.
  journal.clear();
  provider->Finish(AdWatchResult::Watched);
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(AdvertiserTest, AResultInTimeEndsTheTimeOut) {
  Install();
  engine::ScopedLogCapture log;
  auto task = advertiser->ShowInterstitialAd("Level_Complete");
  Wait(30);
  provider->Finish(AdWatchResult::Closed);
  EXPECT_EQ(task.Result(), AdWatchResult::Closed);
  EXPECT_FALSE(clock.NextTimerDue().has_value());
  // Passes the whole limit again after the result, which would bring out the warning if the
  // time-out were still running.
  Wait(Advertiser::kResultTimeoutSeconds);
  EXPECT_THAT(log->Texts(engine::LogLevel::Warning), IsEmpty());
}

// The advertiser goes with its context while a request waits: neither the provider's late answer
// nor the time-out reaches it.
TEST_F(AdvertiserTest, NothingReachesAnAdvertiserThatHasGone) {
  Install();
  // Two requests are left waiting, so that a late answer and the time-out can both be tried once
  // the context is gone.
  auto answered = advertiser->ShowInterstitialAd("Level_Complete");
  auto lost = advertiser->ShowRewardedAd("Shop");
  // The fixture's own pointers have to go first, or they would keep the advertiser alive after its
  // context.
  advertiser.reset();
  disabler.reset();
  // The fixture's `context` refers to the object destroyed here, so it must not be used from this
  // point on.
  contextHolder.reset();
  journal.clear();
  provider->Finish(AdWatchResult::Watched);
  Wait(Advertiser::kResultTimeoutSeconds + 1);
  EXPECT_THAT(journal, IsEmpty());
  // Neither task ever completes: whoever still waits on one gets no result and no exception.
  EXPECT_FALSE(answered.IsDone());
  EXPECT_FALSE(lost.IsDone());
}

TEST_F(AdvertiserTest, ShowingWithoutAProviderFailsClearlyAndTheQueriesAnswerNo) {
  // Opened before Install, because the missing provider is reported while the module is being set
  // up.
  engine::ScopedLogCapture log;
  Install(false);
  EXPECT_TRUE(log->Contains("No ad provider is bound: the game shows no ads"));
  EXPECT_FALSE(advertiser->HasInterstitialAndNotCapped("Level_Complete", 5));
  EXPECT_FALSE(advertiser->HasRewardedVideos());
  // The show method puts its failure in the task, while ShowBanner throws straight to its caller.
  // The mute depth of 0 shows that the failed show left the sound as it was.
  auto task = advertiser->ShowInterstitialAd("Level_Complete");
  ASSERT_TRUE(task.IsDone());
  EXPECT_THROW(task.Result(), std::logic_error);
  EXPECT_THROW(advertiser->ShowBanner(), std::logic_error);
  EXPECT_EQ(sounds.depth, 0);
}

TEST_F(AdvertiserTest, ProviderAvailabilityEventsAreForwarded) {
  Install();
  std::vector<std::string> seen;
  advertiser->RewardedAdAvailabilityChanged().AddListener([&](bool value) { seen.push_back("rewarded " + Text(value)); });
  advertiser->InterstitialAdAvailabilityChanged().AddListener(
      [&](bool value) { seen.push_back("interstitial " + Text(value)); });
  // The events are passed on within the dispatch itself, so no frame has to run before they are
  // seen.
  provider->interstitialChanged.Dispatch(false);
  provider->rewardedChanged.Dispatch(true);
  EXPECT_THAT(seen, ElementsAre("interstitial false", "rewarded true"));
}

// Once a second of game time: a change of the provider's rewarded availability is raised at the
// next poll, and with ads removed the banner is hidden at each.
TEST_F(AdvertiserTest, TheAvailabilityWatchPollsOncePerSecondOfGameTime) {
  Install();
  std::vector<bool> raised;
  advertiser->RewardedAdAvailabilityChanged().AddListener([&](bool value) { raised.push_back(value); });
  disabler->RemoveAds();
  provider->rewardedReady = false;
  // 30 frames of 1/60 s are half a second, before the first poll. The next 31 bring the total to
  // 61, just over one second, so one poll has run; 60 more make 121 frames and two polls.
  Frame(30);  // half a second
  EXPECT_THAT(raised, IsEmpty());
  Frame(31);
  EXPECT_THAT(raised, ElementsAre(false));
  Frame(60);
  EXPECT_THAT(raised, ElementsAre(false));  // no change, nothing raised
  const auto hides = std::count(journal.begin(), journal.end(), "hide banner");
  EXPECT_EQ(hides, 2);  // at each of the two polls
  // A time scale of 0 stops game time, so these 180 frames bring no poll and the new availability
  // goes unnoticed.
  world.time().SetTimeScale(0);
  provider->rewardedReady = true;
  Frame(180);
  EXPECT_THAT(raised, ElementsAre(false));
  world.time().SetTimeScale(1);
  // 61 frames add slightly more than a second of game time, enough to reach the next poll however
  // much of its interval had already passed.
  Frame(61);
  EXPECT_THAT(raised, ElementsAre(false, true));
}

TEST_F(AdvertiserTest, TheAvailabilityWatchEndsWhenTheApplicationStops) {
  Install();
  std::vector<bool> raised;
  advertiser->RewardedAdAvailabilityChanged().AddListener([&](bool value) { raised.push_back(value); });
  // Quit comes before the change, so the 120 frames that follow, two seconds' worth, find no watch
  // left to notice it.
  world.loop().Quit();
  provider->rewardedReady = false;
  Frame(120);
  EXPECT_THAT(raised, IsEmpty());
}

// A per-frame routine waiting for an ad goes on once the ad is over, whatever its result.
TEST_F(AdvertiserTest, ARoutineWatchingAnAdWaitsUntilItIsOver) {
  Install();
  auto& host = world.CreateInScene("Host", world.persistentScene()).AddComponent<core::CoroutinerContextView>();
  bool over = false;
  // The advertiser and the flag are parameters, not captures. A coroutine keeps its parameters in
  // its own frame, whereas captures live in the lambda object, a temporary that is gone before the
  // routine resumes.
  host.StartCoroutine([](Advertiser& ads, bool& over) -> engine::Routine {
    co_await ads.WatchAd("Level_Complete");
    over = true;
  }(*advertiser, over));
  Frame(10);
  EXPECT_FALSE(over);
  // The failure must not be rethrown into the routine, since that would end it before `over` is
  // set.
  provider->Fail(std::make_exception_ptr(std::runtime_error("no fill")));
  Frame(2);
  EXPECT_TRUE(over);
}

TEST_F(AdvertiserTest, DoNotWaitGoesOnInTheNextFrame) {
  Install();
  auto& host = world.CreateInScene("Host", world.persistentScene()).AddComponent<core::CoroutinerContextView>();
  int steps = 0;
  host.StartCoroutine([](int& steps) -> engine::Routine {
    ++steps;
    co_await DoNotWait{};
    ++steps;
  }(steps));
  // StartCoroutine runs the routine up to its first co_await at once, so one step is counted
  // before any frame; the next Tick brings the second.
  EXPECT_EQ(steps, 1);
  Frame();
  EXPECT_EQ(steps, 2);
}

}  // namespace
}  // namespace ads::testing
