/*
 * Runs particle effects and trails on game time and checks when they emit, stop, age, destroy
 * themselves and allocate memory. Expected counts come from rate times lifetime, or from rate
 * times elapsed time when no particle has died yet. An effect starts on its first frame unless
 * told not to, so the tests configure it first and then run one frame. The margins allow for time
 * moving in whole frames.
 */
#include <gtest/gtest.h>

#include "engine/anim/particle_effect.h"
#include "engine/anim/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "tests/engine/scene/scene_fixture.h"
#include "tests/support/allocation_counter.h"

namespace engine {
namespace {

class EffectsTest : public testing_support::WorldTest {
 protected:
  // Runs frames until `seconds` of game time have passed since now.
  void RunFor(double seconds) {
    // The last frame can carry time past the target by up to one frame, so the tests avoid
    // checking exactly at a boundary.
    const double until = world.time().timeAsDouble() + seconds;
    while (world.time().timeAsDouble() < until) Frame();
  }

  ParticleEffect& Effect(bool looping) {
    auto& effect = world.Create("Dust").AddComponent<ParticleEffect>();
    effect.SetLooping(looping);
    effect.SetDurationSeconds(1);
    effect.SetRateOverTime(30);
    effect.SetStartLifetimeSeconds(0.5f);
    return effect;
  }
};

TEST_F(EffectsTest, ANonLoopingEffectStopsOnceItsDurationHasPassed) {
  ParticleEffect& effect = Effect(false);
  Frame();  // plays on its first frame
  RunFor(0.95);
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_NEAR(effect.particleCount(), 15, 1);  // half a second of particles at 30 per second
  RunFor(0.1);
  EXPECT_FALSE(effect.isPlaying());
  // Playback time stops at the duration of 1 s even though a little more game time has passed.
  EXPECT_FLOAT_EQ(effect.playbackSeconds(), 1);
  EXPECT_TRUE(effect.isAlive());
  // A particle emitted just before the stop lives another 0.5 s, so all are gone by about 1.5 s.
  RunFor(0.5);
  EXPECT_FALSE(effect.isAlive());
}

TEST_F(EffectsTest, AnEffectThatDestroysItselfGoesOnlyOnceItHasPlayedAndItsLastParticleIsGone) {
  ParticleEffect& puff = Effect(false);
  puff.SetStopAction(ParticleStopAction::Destroy);
  // The object will be destroyed during the test, after which `puff` must not be used. The Ref
  // turns false instead, so it is what the later checks read.
  const Ref<GameObject> puffObject = puff.gameObject();
  ParticleEffect& waiting = Effect(false);
  waiting.SetPlayOnStart(false);
  waiting.SetStopAction(ParticleStopAction::Destroy);
  const Ref<GameObject> waitingObject = waiting.gameObject();
  Frame();
  RunFor(1.05);
  ASSERT_TRUE(puffObject);
  EXPECT_FALSE(puff.isPlaying());
  EXPECT_TRUE(puff.isAlive());  // stopped, its particles still out
  RunFor(0.55);
  EXPECT_FALSE(puffObject);
  EXPECT_TRUE(waitingObject);  // never played: nothing has ended
}

TEST_F(EffectsTest, ALoopingEffectPlaysOnUntilStoppedAndThenEmitsNoMore) {
  ParticleEffect& effect = Effect(true);
  // A lifetime longer than the test means no particle dies, so 3 s at 30 per second gives 90.
  effect.SetStartLifetimeSeconds(10);
  Frame();
  RunFor(3);
  EXPECT_TRUE(effect.isPlaying());
  // Stop ends emission but leaves the particles that are out, while Clear removes them.
  effect.Stop();
  const int count = effect.particleCount();
  EXPECT_NEAR(count, 90, 1);
  RunFor(1);
  EXPECT_FALSE(effect.isEmitting());
  EXPECT_EQ(effect.particleCount(), count);
  effect.Clear();
  EXPECT_FALSE(effect.isAlive());
}

TEST_F(EffectsTest, DisabledEmissionOrTimeAwayDoesNotEmitOrAge) {
  ParticleEffect& effect = Effect(true);
  // Must be set before the first frame, which would otherwise start the effect.
  effect.SetPlayOnStart(false);
  Frame();
  EXPECT_FALSE(effect.isPlaying());
  effect.SetEmissionEnabled(false);
  effect.Play();
  RunFor(0.5);
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_EQ(effect.particleCount(), 0);
  effect.SetEmissionEnabled(true);
  RunFor(0.2);
  const int count = effect.particleCount();
  const float played = effect.playbackSeconds();
  // Two seconds pass while the object is inactive, four times a particle's lifetime, yet the
  // particles remain. Playback then moves on by only the one frame run after reactivation.
  effect.gameObject().SetActive(false);
  RunFor(2);
  effect.gameObject().SetActive(true);
  Frame();
  EXPECT_GE(effect.particleCount(), count);
  EXPECT_NEAR(effect.playbackSeconds(), played + 1 / 60.0f, 1e-3f);
}

TEST_F(EffectsTest, ATrailRecordsSpacedPointsThatLeaveAfterItsTime) {
  auto& trail = world.Create("Trail").AddComponent<TrailRenderer>();
  trail.SetTrailSeconds(0.5f);
  trail.SetMinVertexDistance(1);
  for (int frame = 0; frame < 12; ++frame) {
    trail.transform().SetPosition({frame * 0.5f, 0, 0});  // a point every other frame
    Frame();
  }
  // Positions run from 0 to 5.5 in steps of 0.5, and points at least 1 apart fall at 0, 1, 2, 3, 4
  // and 5.
  ASSERT_EQ(trail.points().size(), 6u);
  EXPECT_EQ(trail.points().back().position, Vector3(5, 0, 0));
  trail.SetEmitting(false);
  RunFor(0.4);
  EXPECT_FALSE(trail.points().empty());
  RunFor(0.2);
  EXPECT_TRUE(trail.points().empty());
  trail.SetEmitting(true);
  Frame();
  trail.Clear();
  EXPECT_TRUE(trail.points().empty());
}

// A dust puff copied per landing allocates as it starts playing, not frame by frame as its
// particles come out.
TEST_F(EffectsTest, AnEffectTakesRoomForItsParticlesAsItStartsPlaying) {
  for (const bool looping : {true, false}) {
    SCOPED_TRACE(looping ? "looping" : "one-shot");
    ParticleEffect& dust = Effect(looping);  // 30 a second living 0.5 s: 15 live, and a step's new ones
    Frame();  // it starts and plays
    // Counting starts after the first frame, so the room taken at the start of play is left out.
    // The 0.9 s run ends before the one-shot's duration of 1 s does.
    const testing_support::AllocationScope allocations;
    RunFor(0.9);
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_NEAR(dust.particleCount(), 15, 1);
  }
}

TEST_F(EffectsTest, ASteadyTrailAndEffectAllocateNothingOnceWarm) {
  auto& object = world.Create("Rider");
  auto& trail = object.AddComponent<TrailRenderer>();
  trail.SetTrailSeconds(0.5f);
  trail.SetMinVertexDistance(0.05f);
  auto& dust = object.AddComponent<ParticleEffect>();
  dust.SetRateOverTime(100);
  dust.SetStartLifetimeSeconds(0.5f);
  auto ride = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      // Each step of 0.1 exceeds the minimum distance of 0.05, so every frame adds a point. After
      // 240 frames x is 24, and the oldest of the 30 points kept lies 29 steps behind, at 21.1.
      object.transform().SetPosition(object.transform().position() + Vector3(0.1f, 0, 0));
      Frame();
    }
  };
  ride(120);  // two seconds: the trail and the particles have reached their steady size
  const testing_support::AllocationScope allocations;
  ride(120);
  EXPECT_EQ(allocations.count(), 0u);
  ASSERT_EQ(trail.points().size(), 30u);  // the last half second, a point each frame
  EXPECT_NEAR(trail.points().back().position.x, 24, 1e-3f);
  EXPECT_NEAR(trail.points().front().position.x, 21.1f, 1e-3f);
  EXPECT_NEAR(dust.particleCount(), 50, 1);
}

}  // namespace
}  // namespace engine
