/*
 * Checks single tweens: their place in the frame, timing, loops, early endings, targets and error
 * handling. The tests start a tween through the fixture or its manager, run whole 0.05 s frames
 * with Advance, and look at the value, the handle and the noted events. A tween reads its start
 * value when it starts to play, not when it is made, and several tests change the value in
 * between. Events noted inside a frame carry that frame's number, counted from 0; those noted
 * between frames carry the number of frames already run.
 */
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using testing_support::TweenTest;
using testing_support::TweenWorld;

TEST_F(TweenTest, PlaysWithTheDefaultEaseAndEndsExactlyOnTheEndValue) {
  value = 2;
  auto tween = TweenValue(12, 1).OnComplete(Note("complete"));
  Advance(0.05);  // made between frames: the first frame moves it by its whole step
  EXPECT_NEAR(value, 2 + 10 * ApplyEase(Ease::OutQuad, 0.05f), 1e-5f);
  Advance(0.45);
  // OutQuad at half time is 0.75, so the value is 2 + 7.5 = 9.5; a linear tween would be at 7.
  EXPECT_NEAR(value, 2 + 10 * 0.75f, 1e-5f);
  EXPECT_TRUE(tween.isPlaying());
  Advance(0.5);
  EXPECT_EQ(value, 12.0f);
  EXPECT_EQ(events, std::vector<std::string>{"complete @19"});
  EXPECT_FALSE(tween.isActive());
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, TweensMoveAfterUpdateAndTheMainThreadQueueAndBeforeLateUpdate) {
  TweenValue(1, 0.1f).SetEase(Ease::Linear);
  // -1 is a value the tween never takes, so a handler that did not run shows up in the checks.
  float inUpdate = -1, inQueue = -1, inLateUpdate = -1;
  world.loop().AddPhaseHandler(FramePhase::Update, [&] {
    inUpdate = value;
    // Posted during Update and run in the same frame, after Update but still before the tweens
    // move.
    world.loop().mainThreadQueue().Post([&] { inQueue = value; });
  });
  world.loop().AddPhaseHandler(FramePhase::LateUpdate, [&] { inLateUpdate = value; });
  Advance(0.05);
  EXPECT_EQ(inUpdate, 0.0f);
  EXPECT_EQ(inQueue, 0.0f);
  EXPECT_NEAR(inLateUpdate, 0.5f, 1e-5f);
}

TEST_F(TweenTest, TweenMadeDuringAFrameFirstMovesInTheNext) {
  Tween made;
  world.loop().AddPhaseHandler(FramePhase::Update, [&] {
    // Frame 1 is the second of the two frames run below. The tween must not take a step for the
    // frame it was made in, unlike one made between frames, which moves in the very next frame.
    if (frame() == 1) made = TweenValue(10, 1).SetEase(Ease::Linear);
  });
  Advance(0.1);
  EXPECT_EQ(value, 0.0f);
  EXPECT_TRUE(made.isActive());
  Advance(0.05);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
  TweenValue(10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnUpdate(Note("update"));
  Advance(0.25);
  value = 6;  // moved by someone else during the delay
  Advance(0.25);
  EXPECT_EQ(value, 6.0f);
  // The delay ends with the tenth frame. The tween starts there, reads 6 and reports once without
  // having moved; nothing is reported during the delay.
  EXPECT_EQ(events, std::vector<std::string>{"update @9"});
  Advance(0.5);
  // Half of the way from 6 to 10 is 8. A start value read when the tween was made would give 5.
  EXPECT_NEAR(value, 8, 1e-5f);
}

TEST_F(TweenTest, LoopsShowTheRightValueAtEachQuarter) {
  struct Case {
    LoopType type;
    const char* name;
    float expected[7];  // at 0.25, 0.5, 0.75, 1.25, 1.5, 1.75 and 2 seconds
  };
  const Case cases[] = {
      {LoopType::Restart, "restart", {0.25f, 0.5f, 0.75f, 0.25f, 0.5f, 0.75f, 1}},
      {LoopType::Yoyo, "yoyo", {0.25f, 0.5f, 0.75f, 0.75f, 0.5f, 0.25f, 0}},
  };
  // 1 s is left out: it is the end of one loop and the start of the next. At 1.25 s Restart is a
  // quarter into its second run, at 0.25, while Yoyo is a quarter into the way back, at 0.75.
  const double times[] = {0.25, 0.5, 0.75, 1.25, 1.5, 1.75, 2};
  for (const auto& c : cases) {
    TweenWorld fresh;
    int steps = 0, completes = 0;
    fresh.TweenValue(1, 1)
        .SetEase(Ease::Linear)
        .SetLoops(2, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    double now = 0;
    for (int i = 0; i < 7; ++i) {
      fresh.Advance(times[i] - now);
      now = times[i];
      EXPECT_NEAR(fresh.value, c.expected[i], 1e-5f) << c.name << " at " << now;
      // A step is reported at the end of each loop, the last one included, so two loops give two
      // steps and one completion.
      EXPECT_EQ(steps, now < 1 ? 0 : (now < 2 ? 1 : 2)) << c.name << " at " << now;
    }
    EXPECT_EQ(fresh.value, c.expected[6]) << c.name;
    EXPECT_EQ(completes, 1) << c.name;
  }
}

TEST_F(TweenTest, EndlessLoopsKeepRunningAndCompleteAtTheEndOfTheCurrentLoop) {
  int steps = 0;
  auto tween = TweenValue(1, 0.5f)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Yoyo)
                   .OnStepComplete([&] { ++steps; })
                   .OnComplete(Note("complete"));
  // 50.1 s are 100 whole loops of 0.5 s and 0.1 s of the next, which is 0.2 of a loop. Counted
  // from 0, even loops run forwards.
  Advance(50.1);
  EXPECT_TRUE(tween.isPlaying());
  EXPECT_EQ(steps, 100);
  EXPECT_NEAR(value, 0.2f, 1e-4f);  // loop 100 plays forwards
  // An endless tween has no last loop, so completing it finishes the current one: the value goes
  // to 1 and one more step is reported. The call comes after 1002 frames, between two of them,
  // hence "@1002".
  tween.Complete();
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(steps, 101);
  EXPECT_EQ(events, std::vector<std::string>{"complete @1002"});
  EXPECT_FALSE(tween.isActive());
}

// Ends a tween at half time in four ways. Killing leaves the value where it is, at 7.5 with the
// default ease; completing moves it to 10, with or without callbacks.
TEST_F(TweenTest, EndingATweenEarly) {
  struct Case {
    const char* name;
    void (*end)(Tween&);
    float expectedValue;
    int expectedCompletes;
  };
  const Case cases[] = {
      {"kill", [](Tween& t) { t.Kill(); }, 7.5f, 0},
      {"kill completing", [](Tween& t) { t.Kill(true); }, 10, 1},
      {"complete", [](Tween& t) { t.Complete(); }, 10, 1},
      {"complete without callbacks", [](Tween& t) { t.Complete(false); }, 10, 0},
  };
  for (const auto& c : cases) {
    // The value keeps the end of the row before, and a tween from 10 to 10 would show nothing.
    value = 0;
    int completes = 0, updates = 0;
    auto tween = TweenValue(10, 1).OnComplete([&] { ++completes; }).OnUpdate([&] { ++updates; });
    Advance(0.5);
    const int updatesBefore = updates;
    c.end(tween);
    // Runs past the tween's planned end, so a tween that was still alive would move the value or
    // complete a second time.
    Advance(1);
    EXPECT_NEAR(value, c.expectedValue, 1e-5f) << c.name;
    EXPECT_EQ(completes, c.expectedCompletes) << c.name;
    EXPECT_FALSE(tween.isActive()) << c.name;
    // Completing with callbacks shows the end value to OnUpdate once more; the rest show nothing.
    EXPECT_EQ(updates - updatesBefore, c.expectedCompletes) << c.name;
  }
}

TEST_F(TweenTest, UnscaledTweensMoveAtTimeScaleZeroWhileGameTimeTweensWait) {
  float scaled = 0;
  auto gameTime = tweens.To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1);
  TweenValue(1, 1).SetEase(Ease::Linear).SetUpdateMode(UpdateMode::UnscaledTime);
  tweens.DelayedCall(0.2f, Note("game call"));
  tweens.DelayedCall(0.2f, Note("real call")).SetUpdateMode(UpdateMode::UnscaledTime);
  world.time().SetTimeScale(0);
  // Advance counts clock time, which runs on at time scale 0. The unscaled call is due after 0.2
  // s, in frame 3, while the game time call has not waited at all yet.
  Advance(0.5);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_TRUE(gameTime.isPlaying());
  EXPECT_EQ(events, std::vector<std::string>{"real call @3"});
  world.time().SetTimeScale(2);
  // At time scale 2 these two frames make 0.2 s of game time, just enough for the game call, in
  // frame 11.
  Advance(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"real call @3", "game call @11"}));
}

TEST_F(TweenTest, WhileItsTimeStandsStillATweenNeitherMovesNorReportsNorStarts) {
  int updates = 0;
  TweenValue(1, 1).SetEase(Ease::Linear).OnUpdate([&] { ++updates; }).OnComplete(Note("complete"));
  float later = 0;
  Advance(0.25);
  ASSERT_EQ(updates, 5);
  world.time().SetTimeScale(0);
  // Made while game time stands still. It must not read its start value until time moves again,
  // although ten frames pass before that.
  tweens.To([&] { return later; }, [&](float v) { later = v; }, 10, 0.5f).SetEase(Ease::Linear);
  Advance(0.5);
  EXPECT_EQ(updates, 5);
  EXPECT_NEAR(value, 0.25f, 1e-5f);
  later = 5;  // moved by other code while the game is paused: the tween starts from there
  world.time().SetTimeScale(1);
  Advance(0.25);
  // Half of the way from 5 to 10. Starting from the 0 it was made with would give 5.
  EXPECT_NEAR(later, 7.5f, 1e-4f);
  Advance(0.5);
  // 5 updates before the pause and 15 after it. The ten still frames add none, but they do count
  // as frames, so the tween completes in frame 29.
  EXPECT_EQ(updates, 20);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(events, std::vector<std::string>{"complete @29"});
}

TEST_F(TweenTest, PausedTweensHoldAndRewindGoesBackToTheStartValue) {
  auto tween = TweenValue(1, 1).SetEase(Ease::Linear).OnComplete(Note("complete"));
  Advance(0.25);
  tween.Pause();
  Advance(0.5);
  EXPECT_NEAR(value, 0.25f, 1e-5f);
  EXPECT_FALSE(tween.isPlaying());
  tween.Play();
  Advance(0.25);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  tween.Rewind();
  EXPECT_EQ(value, 0.0f);
  // Rewinding also pauses: the value stays at the start until Play is called.
  Advance(0.5);
  EXPECT_EQ(value, 0.0f);
  tween.Play();
  // 19 of the 20 frames a full run takes. Completing within them would mean that time played
  // before the rewind was still counted.
  Advance(0.95);
  EXPECT_TRUE(events.empty());
  Advance(0.05);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(events, std::vector<std::string>{"complete @49"});
}

TEST_F(TweenTest, TransformTweensStartWhereTheTransformIs) {
  auto& parent = world.Create("Parent");
  // Moved and turned, so that world and local values differ: a tween working in the wrong space
  // would miss its expected values.
  parent.transform().SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
  const Vector3 diagonal{0.70710678f, 0, 0.70710678f};
  // Plain function pointers, so the lambdas in the table cannot capture; the manager and the
  // transform are passed in. The read function looks at the same property, in the same space, as
  // the tween changes.
  struct Case {
    const char* name;
    Tween (*start)(TweenManager&, Transform&);
    Vector3 (*read)(const Transform&);
    Vector3 expectedHalfway;
    Vector3 expectedEnd;
  };
  // The child starts with the parent's turn of 90 degrees, so its world rotation to 180 passes 135
  // degrees halfway, where forward is (0.707, 0, -0.707). The local rotation goes from 0 to 90 and
  // passes 45.
  const Case cases[] = {
      {"world position", [](TweenManager& m, Transform& t) { return m.Move(t, {10, 0, 4}, 1); },
       [](const Transform& t) { return t.position(); }, {10, 0, 2}, {10, 0, 4}},
      {"local position", [](TweenManager& m, Transform& t) { return m.LocalMove(t, {0, 0, 4}, 1); },
       [](const Transform& t) { return t.localPosition(); }, {0, 0, 2}, {0, 0, 4}},
      {"world rotation",
       [](TweenManager& m, Transform& t) { return m.Rotate(t, Quaternion::Euler(0, 180, 0), 1); },
       [](const Transform& t) { return t.forward(); }, {diagonal.x, 0, -diagonal.z}, {0, 0, -1}},
      {"local rotation",
       [](TweenManager& m, Transform& t) {
         return m.LocalRotate(t, Quaternion::Euler(0, 90, 0), 1);
       },
       [](const Transform& t) { return t.localRotation() * Vector3::Forward(); }, diagonal,
       {1, 0, 0}},
      {"local scale", [](TweenManager& m, Transform& t) { return m.Scale(t, {3, 3, 3}, 1); },
       [](const Transform& t) { return t.localScale(); }, {2, 2, 2}, {3, 3, 3}},
  };
  for (const auto& c : cases) {
    auto& child = world.Create(c.name, &parent.transform());
    c.start(tweens, child.transform()).SetEase(Ease::Linear);
    Advance(0.5);
    const Vector3 halfway = c.read(child.transform());
    Advance(0.5);
    const Vector3 end = c.read(child.transform());
    EXPECT_LT(Vector3::Distance(halfway, c.expectedHalfway), 1e-4f) << c.name;
    EXPECT_LT(Vector3::Distance(end, c.expectedEnd), 1e-4f) << c.name;
  }
}

TEST_F(TweenTest, ColourAndVectorValuesThroughSetters) {
  Color colour = Color::Red();
  Vector3 point{1, 1, 1};
  tweens.To([&] { return colour; }, [&](const Color& c) { colour = c; }, Color::Blue(), 1)
      .SetEase(Ease::Linear);
  tweens.To([&] { return point; }, [&](const Vector3& p) { point = p; }, Vector3{3, 5, 1}, 1)
      .SetEase(Ease::Linear);
  Advance(0.5);
  // Each channel is blended by itself: red falls from 1 to 0.5, blue rises from 0 to 0.5, and
  // alpha is 1 at both ends.
  EXPECT_EQ(colour, Color(0.5f, 0, 0.5f, 1));
  EXPECT_EQ(point, Vector3(2, 3, 1));
  Advance(0.5);
  EXPECT_TRUE(colour.Equals(Color::Blue()));
  EXPECT_EQ(point, Vector3(3, 5, 1));
}

TEST_F(TweenTest, OutBackOvershootsTheEndValueOnTheWay) {
  Vector3 highest;
  auto& t = object.transform();
  // The end value hides the overshoot, so the highest point is collected on the way. At half time
  // OutBack is already at 1.0877, a height of 10.877.
  tweens.Move(t, {0, 10, 0}, 1).SetEase(Ease::OutBack).OnUpdate([&] {
    if (t.position().y > highest.y) highest = t.position();
  });
  Advance(1);
  EXPECT_GT(highest.y, 10.5f);
  EXPECT_EQ(t.position(), Vector3(0, 10, 0));
}

TEST_F(TweenTest, PunchScaleSwingsAndReturnsToTheOriginalScale) {
  auto& t = object.transform();
  t.SetLocalScale({2, 2, 2});
  float largest = 2, smallest = 2;
  tweens.PunchScale(t, {1, 1, 1}, 1, 4, 0.5f).SetEase(Ease::Linear).OnUpdate([&] {
    largest = std::max(largest, t.localScale().x);
    smallest = std::min(smallest, t.localScale().x);
  });
  Advance(0.05);
  EXPECT_GT(t.localScale().x, 2.5f);  // the first swing goes outwards
  Advance(0.95);
  EXPECT_TRUE(t.localScale().Equals({2, 2, 2}));
  // The start scale of 2 plus the whole punch of 1.
  EXPECT_LE(largest, 3.0f);
  EXPECT_LT(smallest, 2.0f);         // swings back past the start ...
  EXPECT_GE(smallest, 2.0f - 0.5f);  // ... by at most the elasticity
}

TEST_F(TweenTest, KillTweensOfEndsOnlyThatTargetsTweens) {
  auto& other = world.Create("Other");
  int key = 0;
  tweens.Move(object.transform(), {1, 0, 0}, 1);
  tweens.Scale(object.transform(), {2, 2, 2}, 1).OnComplete(Note("scaled"));
  tweens.Move(other.transform(), {1, 0, 0}, 1);
  // Any address can serve as a target, so a tween through setters can be ended without keeping its
  // handle.
  TweenValue(1, 1).SetTarget(&key).OnComplete(Note("keyed"));
  Advance(0.5);
  // The result is the number of tweens ended, here the move and the scale. Passing true completes
  // them, so the scale reaches its end value and notes "scaled"; the call for the key leaves that
  // out, and "keyed" is never noted.
  EXPECT_EQ(tweens.KillTweensOf(object, true), 2);  // a game object is its transform's target
  EXPECT_EQ(object.transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(tweens.KillTweensOf(&key), 1);
  // Both tweens of this transform have already ended, so there is nothing left to count.
  EXPECT_EQ(tweens.KillTweensOf(object.transform()), 0);
  EXPECT_EQ(events, std::vector<std::string>{"scaled @10"});
  Advance(0.5);
  EXPECT_EQ(other.transform().position(), Vector3(1, 0, 0));
  EXPECT_LT(value, 1.0f);
}

TEST_F(TweenTest, TweensOfADestroyedObjectEndWithoutTouchingIt) {
  auto& doomed = world.Create("Doomed");
  auto move = tweens.Move(doomed.transform(), {5, 0, 0}, 1)
                  .OnUpdate(Note("update"))
                  .OnComplete(Note("complete"));
  // Several loops pass in one frame; the object goes away at the first of them.
  auto& fast = world.Create("Fast");
  int fastSteps = 0;
  // Four loops of 0.01 s fit into one 0.05 s frame. The target has to be checked again after each
  // callback, or the second loop would write to an object that no longer exists.
  tweens.Scale(fast.transform(), {2, 2, 2}, 0.01f).SetLoops(4).OnStepComplete([&] {
    ++fastSteps;
    world.DestroyImmediate(fast);
  });
  Advance(0.1);
  world.Destroy(doomed);  // takes effect at the end of the next frame, which still moves it
  Advance(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"update @0", "update @1", "update @2"}));
  EXPECT_EQ(fastSteps, 1);
  EXPECT_FALSE(move.isActive());
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, HandlesStaySafeAfterTheirTweenEnded) {
  auto done = TweenValue(1, 0.05f);
  Advance(0.05);
  ASSERT_FALSE(done.isActive());
  // Calls on an ended tween do nothing, but setters still return a handle, so chains keep working.
  // "late" must not be noted by the Complete and Kill calls below.
  done.SetEase(Ease::InBack).OnComplete(Note("late")).SetLoops(3);
  done.Pause();
  done.Play();
  // Would put the value back to 0 if the tween were still reachable; the check at the end expects
  // 1.
  done.Rewind();
  done.Complete();
  done.Kill(true);
  EXPECT_EQ(done.duration(), 0.0f);
  Tween empty;
  empty.Complete();
  EXPECT_FALSE(empty.isActive());

  // A handle may outlive its manager. The world goes on ticking after the manager is gone, and the
  // 1 s that follow would be enough for the delayed call to happen.
  auto manager = std::make_unique<TweenManager>(world);
  auto orphan = manager->DelayedCall(1, Note("orphan"));
  manager.reset();
  orphan.Complete();
  Advance(1);
  EXPECT_FALSE(orphan.isActive());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(value, 1.0f);
}

// Wrong values are refused when the call is made, not when the tween plays. The whole message is
// compared, including the method at its start, so DelayedCall has to report under its own name.
// NaN is refused as well, although it is not below zero, and -1 is the one negative loop count
// allowed.
TEST_F(TweenTest, WrongValuesAreProgrammingFaultsNamingTheCall) {
  struct Case {
    const char* name;
    void (*call)(TweenManager&, Transform&);
    const char* expectedMessage;
  };
  const Case cases[] = {
      {"negative duration",
       [](TweenManager& m, Transform&) { m.To([] { return 0.0f; }, [](float) {}, 1, -1); },
       "TweenManager::To: expected seconds >= 0, got -1"},
      {"NaN duration", [](TweenManager& m, Transform&) { m.DelayedCall(std::nanf(""), [] {}); },
       "TweenManager::DelayedCall: expected seconds >= 0, got nan"},
      {"no loops", [](TweenManager& m, Transform&) { m.DelayedCall(1, [] {}).SetLoops(0); },
       "Tween::SetLoops: expected a loop count >= 1, or -1 for ever, got 0"},
      {"negative loops", [](TweenManager& m, Transform&) { m.DelayedCall(1, [] {}).SetLoops(-2); },
       "Tween::SetLoops: expected a loop count >= 1, or -1 for ever, got -2"},
      {"negative delay",
       [](TweenManager& m, Transform&) { m.DelayedCall(1, [] {}).SetDelay(-0.5f); },
       "Tween::SetDelay: expected seconds >= 0, got -0.5"},
      {"no swings",
       [](TweenManager& m, Transform& t) {
         m.PunchScale(t, {1, 1, 1}, 1, 0);
       },
       "TweenManager::PunchScale: expected a vibrato of at least 1 swing, got 0"},
  };
  for (const auto& c : cases) {
    try {
      c.call(tweens, object.transform());
      // Reached only when the call returned without throwing.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.expectedMessage) << c.name;
    }
  }
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheTweenPlaysOn) {
  // Collects what is logged while it is in scope, so the exceptions can be counted afterwards.
  ScopedLogCapture log;
  TweenValue(1, 0.2f)
      .OnUpdate([] { throw std::runtime_error("update failed"); })
      .OnComplete(Note("complete"));
  Advance(0.2);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(events, std::vector<std::string>{"complete @3"});
  // 0.2 s are four frames, and the update callback throws in each of them, the last included. The
  // exception must neither stop the tween nor keep the completion callback of the same frame from
  // running.
  EXPECT_EQ(log->Texts(LogLevel::Exception).size(), 4u);
}

}  // namespace
}  // namespace engine
