/*
 * Checks sequences, which place tweens, intervals and callbacks on one timeline and play them as a
 * single tween. Most tests build a sequence, run 0.05 s frames with Advance, and compare the
 * tweened values and the noted events with the timeline. Frames count from 0 and each fills its
 * whole step, so something due at T seconds is noted in frame T * 20 - 1. A sequence can be
 * extended until it starts playing, and a tween placed in it is no longer controlled through its
 * own handle.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using testing_support::TweenTest;
using testing_support::TweenWorld;

TEST_F(TweenTest, AppendedTweensPlayOneAfterAnother) {
  auto& t = object.transform();
  auto sequence =
      tweens.CreateSequence()
          .Append(tweens.Scale(t, {2, 2, 2}, 0.1f).OnComplete(Note("first")))
          .Append(TweenValue(1, 0.3f).SetEase(Ease::Linear).OnComplete(Note("second")))
          .Append(tweens.Scale(t, {0, 0, 0}, 0.3f).SetEase(Ease::InQuad).OnComplete(Note("third")))
          .OnComplete(Note("sequence"));
  EXPECT_NEAR(sequence.duration(), 0.7f, 1e-6f);
  Advance(0.25);
  EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
  // 0.25 s is 0.15 s into the second tween, which runs from 0.1 to 0.4 s: half of its 0.3 s.
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  Advance(0.3);
  // The third tween read its start value when it started.
  EXPECT_NEAR(t.localScale().x, 2 * (1 - ApplyEase(Ease::InQuad, 0.5f)), 1e-5f);
  Advance(0.15);
  EXPECT_EQ(t.localScale(), Vector3(0, 0, 0));
  EXPECT_EQ(events,
            (std::vector<std::string>{"first @1", "second @7", "third @13", "sequence @13"}));
  EXPECT_FALSE(sequence.isActive());
}

TEST_F(TweenTest, IntervalsCallbacksJoinsAndInsertsKeepTheirPlaceOnTheTimeline) {
  float joined = 0;
  // Join starts with the tween appended before it, at 0, and runs to 0.4 s, which moves the end of
  // the sequence there. The interval is added to that end, not to the 0.2 s of the appended tween,
  // giving 0.5 s. The two inserts lie inside that time and do not lengthen it.
  auto sequence = tweens.CreateSequence()
                      .AppendCallback(Note("at start"))
                      .Append(TweenValue(1, 0.2f).SetEase(Ease::Linear))
                      .Join(tweens.To([&] { return joined; }, [&](float v) { joined = v; }, 1, 0.4f)
                                .SetEase(Ease::Linear)
                                .OnComplete(Note("joined")))
                      .AppendInterval(0.1f)
                      .AppendCallback(Note("after interval"))
                      .Insert(0.3f, tweens.DelayedCall(0, Note("inserted tween")))
                      .InsertCallback(0.15f, Note("inserted callback"))
                      .OnComplete(Note("sequence"));
  EXPECT_NEAR(sequence.duration(), 0.5f, 1e-6f);
  Advance(0.1);
  EXPECT_NEAR(value, 0.5f, 1e-5f);  // the two run side by side
  EXPECT_NEAR(joined, 0.25f, 1e-5f);
  Advance(0.4);
  EXPECT_EQ(events,
            (std::vector<std::string>{"at start @0", "inserted callback @2", "inserted tween @5",
                                      "joined @7", "after interval @9", "sequence @9"}));
}

TEST_F(TweenTest, SequenceLoopsReplayTheirTweensAndCallbacks) {
  struct Case {
    LoopType type;
    const char* name;
    float expectedAt06;  // 0.1 s into the second loop
    std::vector<std::string> expectedEvents;
  };
  // One loop lasts 0.5 s. At 0.6 s Restart is 0.1 s into the rise, at 0.5; Yoyo runs backwards and
  // stands at 0.4 s of the timeline, where the fall has reached 1 - 0.2 / 0.3 = 1/3. The backward
  // loop does not call the callback at the start again.
  const Case cases[] = {
      {LoopType::Restart,
       "restart",
       0.5f,
       {"start @0", "step @9", "start @9", "step @19", "complete @19"}},
      {LoopType::Yoyo, "yoyo", 1 / 3.0f, {"start @0", "step @9", "step @19", "complete @19"}},
  };
  for (const auto& c : cases) {
    // A new world for each row makes its frame numbers start from 0.
    TweenWorld fresh;  // its value goes up in 0.2 s, then down in 0.3 s
    fresh.tweens.CreateSequence()
        .AppendCallback(fresh.Note("start"))
        .Append(fresh.TweenValue(1, 0.2f).SetEase(Ease::Linear))
        .Append(fresh.TweenValue(0, 0.3f).SetEase(Ease::Linear))
        .SetLoops(2, c.type)
        .OnStepComplete(fresh.Note("step"))
        .OnComplete(fresh.Note("complete"));
    fresh.Advance(0.6);
    EXPECT_NEAR(fresh.value, c.expectedAt06, 1e-5f) << c.name;
    fresh.Advance(0.4);
    EXPECT_EQ(fresh.events, c.expectedEvents) << c.name;
    EXPECT_EQ(fresh.value, 0.0f) << c.name;
  }
}

TEST_F(TweenTest, CompletingASequence) {
  struct Case {
    bool withCallbacks;
    std::vector<std::string> expectedEvents;
  };
  const Case cases[] = {
      {false, {"first", "callback"}},
      {true, {"first", "callback", "second", "sequence"}},
  };
  for (const auto& c : cases) {
    // Both rows use the same object and value, which the row before left at their end values.
    object.transform().SetLocalScale({1, 1, 1});
    value = 0;
    std::vector<std::string> noted;
    auto note = [&](const char* what) { return [&noted, what] { noted.emplace_back(what); }; };
    auto sequence =
        tweens.CreateSequence()
            .Append(TweenValue(1, 0.1f).OnComplete(note("first")))
            .AppendCallback(note("callback"))
            .Append(tweens.Scale(object.transform(), {0, 0, 0}, 0.3f).OnComplete(note("second")))
            .OnComplete(note("sequence"));
    // The first tween and the callback are due at 0.1 s, so they are noted in both rows; the flag
    // decides about what is still to come. The end values are set either way.
    Advance(0.15);
    sequence.Complete(c.withCallbacks);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(object.transform().localScale(), Vector3(0, 0, 0));
    Advance(0.5);
    EXPECT_EQ(noted, c.expectedEvents) << c.withCallbacks;
    EXPECT_FALSE(sequence.isActive());
  }
}

TEST_F(TweenTest, RewoundSequenceRestoresTheFirstStartValueAndPlaysAgain) {
  auto& t = object.transform();
  t.SetLocalScale({0.5f, 0.5f, 0.5f});
  auto sequence = tweens.CreateSequence()
                      .AppendCallback(Note("start"))
                      .Append(tweens.Scale(t, {1, 1, 1}, 0.1f))
                      .Append(tweens.Scale(t, {0, 0, 0}, 0.3f))
                      .OnComplete(Note("complete"));
  Advance(0.25);
  // The second tween has started from (1, 1, 1) by now. Rewinding has to undo both tweens to get
  // back to 0.5, not stop at the start value of the one that is playing.
  sequence.Rewind();
  EXPECT_EQ(t.localScale(), Vector3(0.5f, 0.5f, 0.5f));
  sequence.Play();
  Advance(0.4);
  EXPECT_EQ(t.localScale(), Vector3(0, 0, 0));
  EXPECT_EQ(events, (std::vector<std::string>{"start @0", "start @5", "complete @12"}));
}

TEST_F(TweenTest, SequencePlaysOnWhenAnObjectOfItsTweensIsDestroyed) {
  auto& doomed = world.Create("Doomed");
  tweens.CreateSequence()
      .Append(tweens.Move(doomed.transform(), {1, 0, 0}, 0.3f).OnUpdate([&] {
        // With Doomed gone only the fixture's object is left, so this fails if the tween still
        // reports after the destruction.
        ASSERT_TRUE(world.objectCount() > 1);
      }))
      .Append(TweenValue(1, 0.1f))
      .OnComplete(Note("done"));
  Advance(0.05);
  world.DestroyImmediate(doomed);
  // The dead tween's time still counts: 0.3 + 0.1 s end in frame 7, as if the object were there.
  Advance(0.35);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(events, std::vector<std::string>{"done @7"});
}

TEST_F(TweenTest, SequenceMisuseIsAProgrammingFault) {
  // Lasts 1 s, so after one frame it is still active and is refused for having started, not for
  // having ended.
  auto started = TweenValue(1, 1);
  Advance(0.05);
  auto placed = TweenValue(1, 1);
  auto sequence = tweens.CreateSequence().Append(placed);
  EXPECT_FALSE(placed.isActive());  // the sequence plays it now
  TweenManager otherManager(world);
  struct Case {
    const char* name;
    TweenHandle tween;
    const char* expectedMessage;
  };
  const Case cases[] = {
      {"started", started, "Sequence::Append: the tween has already started playing"},
      {"placed twice", placed,
       "Sequence::Append: expected an active tween of this sequence's manager, not yet in a "
       "sequence"},
      {"another manager's", otherManager.DelayedCall(1, [] {}),
       "Sequence::Append: expected an active tween of this sequence's manager, not yet in a "
       "sequence"},
      {"endless", TweenValue(1, 1).SetLoops(-1),
       "Sequence::Append: a tween that loops for ever has no end"},
      {"itself", sequence, "Sequence::Append: a sequence cannot contain itself"},
  };
  for (const auto& c : cases) {
    try {
      sequence.Append(c.tween);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.expectedMessage) << c.name;
    }
  }
  Advance(0.05);
  // The timeline is fixed once the sequence has played a frame. That is a wrong state rather than
  // a wrong argument, hence the more general exception type.
  EXPECT_THROW(sequence.AppendInterval(1), std::logic_error);
}

}  // namespace
}  // namespace engine
