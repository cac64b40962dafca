/*
 * Checks when `SaveScheduler` turns requests into saves, and when blocking contexts stop it. A
 * test asks through the owner, then `EndFrame` runs the late-update actions, where the scheduler
 * does its work. Each finished save reaches a `SaveReady` listener that notes its level, so
 * `savedLevels` lists the saves in order. The fixture starts blocked by the Initial context, so a
 * test must lift that block before it can expect a save.
 */
#include "saves/runtime/save_scheduler.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/di/injection_binder.h"
#include "engine/log/capture.h"
#include "engine/loop/clock.h"
#include "saves/runtime/save_injector.h"
#include "saves/runtime/saveables_registry.h"
#include "tests/saves/recording_owners.h"
#include "tests/saves/save_versions.h"
#include "tests/saves/saver_bindings.h"

namespace saves {
namespace {

using ::testing::ElementsAre;
using testing::LevelOwner;

// The late-update list of the main loop, run by the test at the end of each "frame".
class LateUpdates : public core::ICoroutineProvider {
 public:
  engine::RoutineHandle StartCoroutine(engine::Routine) override {
    // Throws, as `PerformOnUpdate` does, so that a scheduler using a hook other than late update
    // fails the test at once.
    throw std::logic_error("the scheduler starts no routines");
  }
  void PerformOnUpdate(const core::Action&) override { throw std::logic_error("the scheduler acts after the updates"); }
  void PerformOnLateUpdate(const core::Action& action) override { actions.push_back(action); }
  void StopAction(const core::Action& action) override { std::erase(actions, action); }

  void EndFrame() const {
    for (const auto& action : actions) action();
  }
  std::vector<core::Action> actions;
};

// The scheduler with a real Saver over one owner; each SaveReady's level is noted.
class SaveSchedulerTest : public ::testing::Test {
 protected:
  SaveSchedulerTest() {
    testing::UseVersions(8, 8);
    testing::BindSaver(binder, clock);
    binder.Bind<core::ICoroutineProvider>().ToValue(frames);
    binder.Bind<ChangeSaveBehaviour>().ToSingleton();
    binder.Bind<SaveReady>().ToSingleton();
    binder.Bind<SaveScheduler>().ToSingleton();
    binder.Bind<LevelOwner>().ToSingleton();
    owner = binder.GetInstance<LevelOwner>();
    // The result is dropped: the call is there to have the scheduler built, since no test asks for
    // it and without it nothing would answer the requests.
    binder.GetInstance<SaveScheduler>();
    binder.GetInstance<SaveReady>()->AddListener(
        [this](const SaveData& save) { savedLevels.push_back(save.Result->Get<levels::LevelSave>().Level); });
  }

  void Change(SaveBehaviour behaviour, SaveBlockingContext context) {
    binder.GetInstance<ChangeSaveBehaviour>()->Dispatch(behaviour, context);
  }
  void Unblock(SaveBlockingContext context = SaveBlockingContext::Initial) {
    Change(SaveBehaviour::SaveEnabled, context);
  }
  void Block(SaveBlockingContext context) { Change(SaveBehaviour::SaveDisabled, context); }
  // One frame in which the owner, at `level`, asks `requests` times.
  void Frame(int level, int requests = 1) {
    // The level is set before the requests and saved at the end of the frame. With `requests` at 0
    // the level changes but nothing asks for a save.
    owner->state.Level = level;
    for (int i = 0; i < requests; ++i) owner->ScheduleSave();
    frames.EndFrame();
  }

  // The binder comes after the clock and the frames, so it is destroyed before them and a
  // scheduler going with it can still take its action off the list.
  engine::ScopedLogCapture log;
  engine::ManualClock clock;
  LateUpdates frames;
  di::InjectionBinder binder;
  std::shared_ptr<LevelOwner> owner;
  std::vector<int> savedLevels;
};

TEST_F(SaveSchedulerTest, RequestsOfOneFrameMakeOneSaveAtItsEnd) {
  Unblock();
  // Three requests at level 3 give one save, the frame at level 4 asks for none, and one request
  // at level 5 gives the second.
  Frame(3, 3);
  Frame(4, 0);
  Frame(5, 1);
  EXPECT_THAT(savedLevels, ElementsAre(3, 5));
}

TEST_F(SaveSchedulerTest, ARequestWhileBlockedIsDroppedNotPostponed) {
  Frame(1);  // still starting: Initial blocks
  // Blocking is judged when the request is made, not when the frame ends: the unblock comes before
  // the end of this frame, yet the request is already lost.
  owner->ScheduleSave();
  Unblock();  // within the frame of the request
  frames.EndFrame();
  Frame(2, 0);
  Frame(3, 0);
  EXPECT_TRUE(savedLevels.empty());
  Frame(4);
  EXPECT_THAT(savedLevels, ElementsAre(4));
}

TEST_F(SaveSchedulerTest, EachBlockOfAContextNeedsItsOwnUnblock) {
  Unblock();
  Block(SaveBlockingContext::Tutorial);
  Block(SaveBlockingContext::Tutorial);
  // Blocks are counted per context: two blocks less one unblock leave one, so the next frame saves
  // nothing.
  Unblock(SaveBlockingContext::Tutorial);
  Frame(1);
  EXPECT_TRUE(savedLevels.empty());
  Unblock(SaveBlockingContext::Tutorial);
  Frame(2);
  EXPECT_THAT(savedLevels, ElementsAre(2));
}

TEST_F(SaveSchedulerTest, BlocksOfDifferentContextsAreIndependent) {
  Block(SaveBlockingContext::Reloading);
  // Lifts only Initial; Reloading still holds, and saving needs every context to be free.
  Unblock();
  Frame(1);
  Unblock(SaveBlockingContext::Reloading);
  Frame(2);
  EXPECT_THAT(savedLevels, ElementsAre(2));
}

TEST_F(SaveSchedulerTest, UnblockingAContextThatIsNotBlockingIsReportedAndChangesNothing) {
  Unblock(SaveBlockingContext::Tutorial);
  EXPECT_THAT(log->Texts(engine::LogLevel::Error),
              ElementsAre("trying to remove Tutorial blocking context when it wasn't blocking!"));
  Frame(1);
  EXPECT_TRUE(savedLevels.empty());  // Initial still blocks
}

TEST_F(SaveSchedulerTest, AGoneSchedulerLeavesTheFrameAndTheSignals) {
  Unblock();
  // Releasing the scheduler must remove its late-update action and its request listener. Otherwise
  // the frame below would call into an object that no longer exists.
  binder.Unbind<SaveScheduler>();
  EXPECT_TRUE(frames.actions.empty());
  EXPECT_EQ(binder.GetInstance<SaveRequested>()->listenerCount(), 0);
  Frame(1);
  EXPECT_TRUE(savedLevels.empty());
}

}  // namespace
}  // namespace saves
