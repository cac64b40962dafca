/*
 * Checks a component that runs registered actions each frame, one list during Update and one after
 * the Updates of other components, and that also starts routines and delayed calls. Labelled
 * actions append to one shared event list. NextFrameEvents clears that list, runs a frame and
 * returns what was added, so an expectation covers exactly one frame and shows the order of the
 * calls.
 */
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "async_fixture.h"
#include "core/async/coroutiner_context_view.h"

namespace core {
namespace {

using testing_support::Events;

// Notes its Update, to show where the late list runs relative to other components.
class UpdateNote : public engine::Component {
 public:
  explicit UpdateNote(Events& events) : events(events) {}
  void Update() override { events.push_back("other.Update"); }
  Events& events;
};

class CoroutinerContextViewTest : public testing_support::AsyncTest {
 protected:
  // The view takes temporaries made here, so it stores copies. Copies of one Action compare equal,
  // which is what lets StopAction find an entry.
  Action Note(std::string label) {
    return Action([this, label = std::move(label)] { events.push_back(label); });
  }
  Events NextFrameEvents() {
    events.clear();
    Frame();
    return events;
  }

  Events events;
  // Initialised after the base fixture, whose world has to exist before the object can be made.
  CoroutinerContextView& view = world.Create("root").AddComponent<CoroutinerContextView>();
};

engine::Routine ThreeSteps(Events& events) {
  events.push_back("first");
  co_await engine::NextFrame();
  events.push_back("second");
  co_await engine::NextFrame();
  events.push_back("third");
}

TEST_F(CoroutinerContextViewTest, ListsRunInOrderEveryFrameTheLateOneAfterAllUpdates) {
  world.Create("other").AddComponent<UpdateNote>(events);
  // Registered first on purpose: the list an action is in decides when it runs, not the order of
  // registration across lists.
  view.PerformOnLateUpdate(Note("late"));
  view.PerformOnUpdate(Note("update 1"));
  view.PerformOnUpdate(Note("update 2"));

  const Events oneFrame{"update 1", "update 2", "other.Update", "late"};
  EXPECT_EQ(NextFrameEvents(), oneFrame);
  EXPECT_EQ(NextFrameEvents(), oneFrame);
}

TEST_F(CoroutinerContextViewTest, StopActionRemovesTheFirstEqualEntryPerCall) {
  const Action a = Note("a");
  view.PerformOnUpdate(a);
  view.PerformOnUpdate(Note("b"));
  view.PerformOnUpdate(a);

  // After each frame one more StopAction(a); the last one finds no entry and is ignored.
  const std::vector<Events> frames{{"a", "b", "a"}, {"b", "a"}, {"b"}, {"b"}};
  for (const Events& expected : frames) {
    EXPECT_EQ(NextFrameEvents(), expected);
    // The list shrinks from a b a to b a and then to b, so the match nearest the front goes first.
    view.StopAction(a);
  }
}

TEST_F(CoroutinerContextViewTest, StopActionRemovesAnActionFromBothLists) {
  const Action both = Note("both");
  view.PerformOnUpdate(both);
  view.PerformOnLateUpdate(both);
  view.PerformOnLateUpdate(Note("late"));
  EXPECT_EQ(NextFrameEvents(), (Events{"both", "both", "late"}));

  // One call is enough for both: it takes one entry out of each list.
  view.StopAction(both);
  EXPECT_EQ(NextFrameEvents(), Events{"late"});
}

TEST_F(CoroutinerContextViewTest, FailingActionEndsOnlyThatFramesPassOverItsList) {
  using Perform = void (CoroutinerContextView::*)(const Action&);
  struct Case {
    const char* list;
    // Member pointers let the same body fail an action in either list while the other list is
    // watched.
    Perform perform, performOther;
    Events firstFrame, secondFrame;
  };
  const Case cases[] = {
      {"update", &CoroutinerContextView::PerformOnUpdate, &CoroutinerContextView::PerformOnLateUpdate,
       {"before", "thrower", "other list"}, {"before", "thrower", "after", "other list"}},
      {"late update", &CoroutinerContextView::PerformOnLateUpdate, &CoroutinerContextView::PerformOnUpdate,
       {"other list", "before", "thrower"}, {"other list", "before", "thrower", "after"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    auto& caseView = world.Create(c.list).AddComponent<CoroutinerContextView>();
    (caseView.*c.perform)(Note("before"));
    (caseView.*c.perform)(Action([this, thrown = false]() mutable {
      events.push_back("thrower");
      // The exchange returns the old flag, so the first run throws and later runs do not. The flag
      // lives in the stored action and so lasts from frame to frame.
      if (!std::exchange(thrown, true)) throw std::runtime_error("wheel came off");
    }));
    (caseView.*c.perform)(Note("after"));
    (caseView.*c.performOther)(Note("other list"));
    // Drops the exception logged by the case before, since the log is compared as a whole.
    log->Clear();

    // The throw skips "after" for this frame, but the other list still runs and no entry is
    // removed, so the next frame shows all four events.
    EXPECT_EQ(NextFrameEvents(), c.firstFrame);
    EXPECT_EQ(log->Texts(engine::LogLevel::Exception), std::vector<std::string>{"wheel came off"});
    EXPECT_EQ(NextFrameEvents(), c.secondFrame);
    // A view left alive would add its events to the frames of the next case.
    world.DestroyImmediate(caseView.gameObject());
  }
}

TEST_F(CoroutinerContextViewTest, ActionMayChangeTheListDuringThePassFromTheNextFrameOn) {
  // Declared before it is assigned so that the lambda can refer to it and pass StopAction an
  // action equal to the stored one.
  Action once;
  once = Action([this, &once] {
    events.push_back("once");
    view.StopAction(once);
    view.PerformOnUpdate(Note("added"));
  });
  view.PerformOnUpdate(once);
  view.PerformOnUpdate(Note("next"));

  // Removing the running entry must not make the pass skip "next", and the entry added during the
  // pass must wait a frame.
  EXPECT_EQ(NextFrameEvents(), (Events{"once", "next"}));
  EXPECT_EQ(NextFrameEvents(), (Events{"next", "added"}));
}

TEST_F(CoroutinerContextViewTest, StartedRoutineRunsItsFirstStepAtOnceAndEndsWithTheView) {
  const engine::RoutineHandle handle = view.StartCoroutine(ThreeSteps(events));
  EXPECT_TRUE(handle);
  EXPECT_EQ(events, Events{"first"});

  EXPECT_EQ(NextFrameEvents(), Events{"second"});
  world.DestroyImmediate(view.gameObject());
  // The routine was suspended before its third step, and destroying the view's object ends it
  // there.
  EXPECT_EQ(NextFrameEvents(), Events{});
}

TEST_F(CoroutinerContextViewTest, DelayedInvokeWaitsGameTimeOrOneFrame) {
  struct Case {
    float delaySeconds;
    float timeScale;
    int framesUntilCalled;  // counted from a call between frames, 1/60 s each
  };
  // Each frame adds 1/60 s times the scale. For 0.11 s at scale 1, six frames give 0.1 and seven
  // give 0.117, hence 7; at scale 0.5, thirteen give 0.108 and fourteen 0.117, hence 14. Zero or
  // negative delays take one frame, even with game time stopped.
  const Case cases[] = {{0, 1, 1}, {-1, 1, 1}, {0, 0, 1}, {0.11f, 1, 7}, {0.11f, 0.5f, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.delaySeconds << " s at time scale " << c.timeScale);
    world.time().SetTimeScale(c.timeScale);
    bool called = false;
    view.DelayedInvoke(Action([&called] { called = true; }), c.delaySeconds);
    int frames = 0;
    // The limit ends the loop if the call never comes; the count then fails the check below.
    while (!called && frames < 30) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(frames, c.framesUntilCalled);
  }
}

}  // namespace
}  // namespace core
