/*
 * Tests the small parts around the advertiser, each by itself: pause and quit signals, the
 * removed-ads flag, interstitial tasks and their data, a verifier's disabled state and the time
 * source. What a part tells is gathered in a local list or counter and compared afterwards. Parts
 * that take injected dependencies come from a small di::Context, where those are bound before the
 * instance is asked for.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ad_disabler.h"
#include "ads/interstitial_task.h"
#include "ads/interstitial_verifier.h"
#include "ads/pause_tracker.h"
#include "ads/time_provider.h"
#include "core/di/context.h"
#include "engine/log/capture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "saves/runtime/save_signals.h"
#include "saves/runtime/saveables_registry.h"

namespace ads {
namespace {

using ::testing::ElementsAre;

TEST(PauseTrackerTest, TellsAndLogsThePauseAndTheQuit) {
  engine::ScopedLogCapture log;
  engine::ManualClock clock;
  engine::World world{clock};
  world.CreateInScene("PauseTracker", world.persistentScene()).AddComponent<PauseTracker>();
  std::vector<std::string> seen;
  // Both connections are locals declared after `seen`, so they are destroyed before the vector
  // that their lambdas write to.
  const auto paused = PauseTracker::ApplicationPause().Connect([&](bool value) { seen.push_back(value ? "paused" : "resumed"); });
  const auto quitting = PauseTracker::ApplicationQuitting().Connect([&] { seen.push_back("quitting"); });
  world.loop().SetPaused(true);
  world.loop().SetPaused(false);
  world.loop().NotifyQuit();
  EXPECT_THAT(seen, ElementsAre("paused", "resumed", "quitting"));
  // The match is exact: the pause and the resume log one line each, and the quit adds none at this
  // level.
  EXPECT_THAT(log->Texts(engine::LogLevel::Info),
              ElementsAre("Application paused <color=blue>True</color>", "Application paused <color=blue>False</color>"));
}

// The switch is a save owner: it registers when made, and its flag goes to and comes from "Ads".
TEST(AdDisablerTest, RemovingAdsTellsSoAndTheFlagGoesThroughTheSave) {
  engine::ManualClock clock;
  saves::SaveablesRegistry saveables;
  di::Context context;
  auto& binder = context.injectionBinder();
  binder.Bind<engine::Clock>().ToValue(clock);
  binder.Bind<saves::ISaveablesRegistry>().ToValue(saveables);
  binder.Bind<saves::SaveRequested>().ToSingleton();
  binder.Bind<IAdDisabler>().To<AdDisabler>().ToSingleton();
  const auto disabler = std::dynamic_pointer_cast<AdDisabler>(binder.GetInstance<IAdDisabler>());
  ASSERT_EQ(saveables.Saveables().size(), 1u);
  disabler->PrepareInitial();
  EXPECT_FALSE(disabler->ShouldDisableAds());
  EXPECT_FALSE(disabler->Serialize()->ShouldDisable);
  int told = 0;
  disabler->AdsDisabled().AddListener([&] { ++told; });
  disabler->RemoveAds();
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(disabler->Serialize()->ShouldDisable);
  // A default record holds false, so loading it after RemoveAds shows that Deserialize replaces
  // the flag in both directions rather than only raising it.
  AdDisableSaveData loaded;
  disabler->Deserialize(loaded, {});
  EXPECT_FALSE(disabler->ShouldDisableAds());
  loaded.ShouldDisable = true;
  disabler->Deserialize(loaded, {});
  EXPECT_TRUE(disabler->ShouldDisableAds());
}

// Task and data name each other as template arguments, so one of them has to be declared ahead of
// its definition.
struct CountData;
struct CountTask : InterstitialTaskOf<CountData> {
  void Ask(const std::string& placement) { TryShowAd(placement); }
};
struct CountData : InterstitialTaskDataOf<CountTask> {
  int every = 3;
};
// Not built on InterstitialTaskDataOf<CountTask>, which makes it data that a CountTask cannot read
// as its own.
struct OtherData : InterstitialTaskData {
  std::shared_ptr<InterstitialTask> GenerateTask() override { return nullptr; }
};

TEST(InterstitialTaskTest, DataMakesATaskThatReadsItBackAndAsksForAds) {
  const auto data = std::make_shared<CountData>();
  const auto task = std::dynamic_pointer_cast<CountTask>(data->GenerateTask());
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->TaskData, data);
  EXPECT_EQ(task->Data(), data);
  std::vector<std::string> asked;
  task->ShowAd().AddListener([&](const std::string& placement) { asked.push_back(placement); });
  task->Ask("Shop");
  EXPECT_THAT(asked, ElementsAre("Shop"));
  CountTask stray;
  stray.TaskData = std::make_shared<OtherData>();
  EXPECT_EQ(stray.Data(), nullptr);  // data of another class reads as none
}

// The least a verifier needs: ads can be shown whenever it is not disabled. The using-declaration
// lets the test call SetDisableState.
struct Verifier : BaseInterstitialVerifier {
  bool CanShowAds() override { return !IsDisabled(); }
  using BaseInterstitialVerifier::SetDisableState;
};

TEST(InterstitialVerifierTest, TellsOnlyRealChangesOfTheDisabledState) {
  Verifier verifier;
  std::vector<bool> told;
  verifier.DisabledStateChanged().AddListener([&](bool value) { told.push_back(value); });
  // The verifier starts enabled, so the first false is no change, the first true is told, its
  // repeat is not, and the last false is: two notices from four calls.
  for (const bool value : {false, true, true, false}) verifier.SetDisableState(value);
  EXPECT_THAT(told, ElementsAre(true, false));
  EXPECT_TRUE(verifier.CanShowAds());
}

TEST(TimeProviderTest, TellsTheGameClocksUtc) {
  engine::ManualClock clock;
  di::Context context;
  context.injectionBinder().Bind<engine::Clock>().ToValue(clock);
  context.injectionBinder().Bind<ITimeProvider>().To<TimeProvider>().ToSingleton();
  const auto time = context.injectionBinder().GetInstance<ITimeProvider>();
  // Only the difference is compared, so the clock's starting time does not matter.
  const auto before = time->CurrentTime();
  clock.Advance(90);
  EXPECT_EQ(time->CurrentTime() - before, std::chrono::seconds(90));
}

}  // namespace
}  // namespace ads
