/*
 * Runs the command lists for a won and a lost level in a real DI context, with a scripted
 * advertiser and a level holder whose number the test sets. The advertiser and NoteNext write to
 * one shared journal, so the order of its entries shows whether the ad step held the list back. A
 * test sets the level, dispatches the signal through End, then finishes the ad by hand through the
 * advertiser's completion source. The journal is handed to the advertiser as a raw pointer, so it
 * has to be set before the first dispatch and outlive the last one.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/di/context.h"
#include "engine/log/capture.h"
#include "engine/loop/completion_source.h"
#include "levels/level_flow/show_ad_command.h"
#include "levels/level_signals.h"

namespace levels {
namespace {

using ::testing::ElementsAre;

// Answers the level query as told, noting what it was asked; each interstitial waits for the test.
struct ScriptedAdvertiser : ads::IAdvertiser {
  void Initialize() override {}
  bool HasRewardedVideos() override { return false; }
  bool HasInterstitialVideos() override { return true; }
  bool HasRewardedVideoAndNotCapped(const std::string&) override { return false; }
  bool HasInterstitialAndNotCapped(const std::string&) override { return true; }
  // The question is noted before the answer is given, so a refused check leaves its entry too,
  // such as "Level_Complete at 5".
  bool HasInterstitialAndNotCapped(const std::string& placement, int level) override {
    journal->push_back(placement + " at " + std::to_string(level));
    return allow;
  }
  di::Signal<bool>& RewardedAdAvailabilityChanged() override { return changed; }
  di::Signal<bool>& InterstitialAdAvailabilityChanged() override { return changed; }
  // Each call replaces the completion source, because one source can be completed only once and a
  // test may show several ads in a row. With atOnce set, the source is completed before its task
  // is handed out, so the caller receives a task that is already over.
  engine::Task<ads::AdWatchResult> ShowInterstitialAd(std::string placement) override {
    journal->push_back("show " + placement);
    answer.emplace();
    if (atOnce) answer->TrySetResult(*atOnce);
    return answer->GetTask();
  }
  // A rewarded ad asked for at a level's end would be a mistake in the command, so it fails loudly
  // instead of giving an answer.
  engine::Task<ads::AdWatchResult> ShowRewardedAd(std::string) override { throw std::logic_error("not asked"); }
  void ShowBanner() override {}
  void HideBanner() override {}

  // Not owned and not checked for null; whoever creates the advertiser points it at a journal
  // first.
  std::vector<std::string>* journal = nullptr;
  bool allow = true;
  std::optional<ads::AdWatchResult> atOnce;  // the answer given as the ad is asked for
  // Empty until an interstitial is shown, so a test may dereference it only after a dispatch that
  // got as far as "show".
  std::optional<engine::CompletionSource<ads::AdWatchResult>> answer;
  di::Signal<bool> changed;
};

// Holds a level whose number changes only through MoveTo, which keeps the config. MoveToNext does
// nothing, so a test itself sets the number the provider would have when the list starts.
struct AtLevel : ILevelProvider {
  Level level{1, std::make_shared<LevelConfig>(), nullptr};
  int CurrentLevelNumber() const override { return level.LevelNumber(); }
  const Level& CurrentLevel() const override { return level; }
  void MoveToNext() override {}
  void MoveTo(int number) override { level = Level(number, level.Config(), nullptr); }
  Level GetLevelByNumber(int) override { return level; }
};

struct Journal {
  std::vector<std::string> entries;
};

// The step the lists go on to.
struct NoteNext : di::Command {
  di::Inject<Journal> journal{this};
  void Execute() override { journal->entries.push_back("next"); }
};

// The two level-end lists, each an interstitial step followed by NoteNext.
class ShowAdCommandTest : public ::testing::Test {
 protected:
  // The members below are already built when this body runs. InSequence is what makes NoteNext
  // wait for the ad step; its "next" entry therefore marks the moment the step has finished.
  ShowAdCommandTest() {
    advertiser->journal = &journal.entries;
    auto& binder = context.injectionBinder();
    binder.Bind<Journal>().ToValue(journal);
    binder.Bind<ILevelProvider>().ToValue(levels);
    binder.Bind<ads::IAdvertiser>().ToValue(advertiser);
    context.commandBinder().Bind<LevelCompleted>().To<ShowAdAfterWinCommand>().To<NoteNext>().InSequence();
    context.commandBinder().Bind<LevelFailed>().To<ShowAdAfterLoseCommand>().To<NoteNext>().InSequence();
  }
  // Dispatch returns as soon as the list has to wait, so with an ad still open the caller gets
  // control back before NoteNext has run.
  void End(bool won) {
    won ? context.injectionBinder().GetInstance<LevelCompleted>()->Dispatch()
        : context.injectionBinder().GetInstance<LevelFailed>()->Dispatch();
  }

  Journal journal;
  std::shared_ptr<AtLevel> levels = std::make_shared<AtLevel>();
  std::shared_ptr<ScriptedAdvertiser> advertiser = std::make_shared<ScriptedAdvertiser>();
  // Declared last and so destroyed first, while the journal that its commands write to still
  // exists.
  di::Context context;
};

// A win on level 5 has already moved the number to 6; a loss on 5 leaves it at 5.
TEST_F(ShowAdCommandTest, TheCheckGetsTheLevelJustWonOrTheOneBelowTheLevelLost) {
  advertiser->allow = false;
  levels->MoveTo(6);
  End(true);
  levels->MoveTo(5);
  End(false);
  // Both steps ask about the current number less one: 6 gives 5 after the win, 5 gives 4 after the
  // loss. The refusal leaves no "show" entry, and the list goes straight on.
  EXPECT_THAT(journal.entries, ElementsAre("Level_Complete at 5", "next", "Level_Failed at 4", "next"));
}

TEST_F(ShowAdCommandTest, AnAllowedAdHoldsTheListUntilItEndsWhateverItsResult) {
  for (const auto result : {ads::AdWatchResult::Watched, ads::AdWatchResult::Closed, ads::AdWatchResult::NotTimeForAd}) {
    // The fixture lives through all three rounds, so entries of the round before would spoil the
    // exact match.
    journal.entries.clear();
    levels->MoveTo(4);
    End(true);
    EXPECT_THAT(journal.entries, ElementsAre("Level_Complete at 3", "show Level_Complete")) << NameOf(result);
    // The rest of the list runs inside this call: "next" is expected straight after it, with no
    // frame or loop run between.
    advertiser->answer->TrySetResult(result);
    EXPECT_THAT(journal.entries, ElementsAre("Level_Complete at 3", "show Level_Complete", "next")) << NameOf(result);
  }
}

// Ads removed: the interstitial is over before Execute returns.
TEST_F(ShowAdCommandTest, AnAdOverAtOnceGoesOnInTheSameCall) {
  advertiser->atOnce = ads::AdWatchResult::Disabled;
  levels->MoveTo(4);
  End(false);
  // The test never touches the completion source here; "next" can only come from the answer given
  // while the ad was asked for.
  EXPECT_THAT(journal.entries, ElementsAre("Level_Failed at 3", "show Level_Failed", "next"));
}

TEST_F(ShowAdCommandTest, AFailedAdIsLoggedAndTheListGoesOn) {
  // Has to exist before the ad fails, or the warning would be written with nobody capturing it.
  engine::ScopedLogCapture log;
  levels->MoveTo(4);
  End(false);
  // The task ends with an exception instead of a result. Its text turns up in the warning's
  // brackets, and the step still counts as finished.
  advertiser->answer->TrySetException(std::make_exception_ptr(std::runtime_error("no result in time")));
  EXPECT_EQ(journal.entries.back(), "next");
  EXPECT_THAT(log->Texts(engine::LogLevel::Warning),
              ElementsAre("The interstitial \"Level_Failed\" failed (no result in time); the level flow goes on"));
}

// The list's context goes while the ad runs: the late answer finishes nothing.
TEST(ShowAdCommandLifetimeTest, AnAnswerAfterTheContextHasGoneRunsNothing) {
  // The journal and the advertiser stand outside the inner block, so both outlive the context and
  // the answer can still be given after it.
  Journal journal;
  auto advertiser = std::make_shared<ScriptedAdvertiser>();
  advertiser->journal = &journal.entries;
  {
    di::Context context;
    auto levels = std::make_shared<AtLevel>();
    levels->MoveTo(4);
    context.injectionBinder().Bind<Journal>().ToValue(journal);
    context.injectionBinder().Bind<ILevelProvider>().ToValue(levels);
    context.injectionBinder().Bind<ads::IAdvertiser>().ToValue(advertiser);
    context.commandBinder().Bind<LevelCompleted>().To<ShowAdAfterWinCommand>().To<NoteNext>().InSequence();
    context.injectionBinder().GetInstance<LevelCompleted>()->Dispatch();
  }
  // The completion source belongs to the advertiser, so it is still there to be completed, while
  // the list that waited on it went with the context. A missing "next" shows that nothing was
  // resumed.
  advertiser->answer->TrySetResult(ads::AdWatchResult::Watched);
  EXPECT_THAT(journal.entries, ElementsAre("Level_Complete at 3", "show Level_Complete"));
}

}  // namespace
}  // namespace levels
