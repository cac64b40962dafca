#include <gtest/gtest.h>

#include "engine/anim/gradient.h"
#include "tests/support/allocation_counter.h"

namespace engine {
namespace {

// A trail's fade: opaque up to the middle key, then clear at the end.
Gradient TrailFade() {
  return Gradient({{Color::Red(), 0}, {Color::Blue(), 1}}, {{1, 0}, {1, 0.5f}, {0, 1}});
}

TEST(GradientTest, AlphaAndColourBlendBetweenNeighbouringKeysAndHoldOutsideThem) {
  struct Case {
    float time;
    float alpha;
  };
  const Gradient fade = TrailFade();
  for (const Case c :
       {Case{-1, 1}, Case{0.25f, 1}, Case{0.5f, 1}, Case{0.75f, 0.5f}, Case{0.9f, 0.2f}, Case{2, 0}}) {
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(fade.Evaluate(c.time).a, c.alpha, 1e-6f);
  }
  EXPECT_EQ(fade.Evaluate(0.25f), Color(0.75f, 0, 0.25f, 1));
}

TEST(GradientTest, AKeyMovedPastAnotherKeepsItsIndexAndEvaluatesInTimeOrder) {
  Gradient fade = TrailFade();
  auto keys = fade.alphaKeys();
  keys[1].time = 0.1f;
  fade.SetAlphaKeys(keys);
  EXPECT_NEAR(fade.Evaluate(0.55f).a, 0.5f, 1e-6f);
  keys[0].time = 0.8f;  // now after key 1: 1 at 0.1, 1 at 0.8, 0 at 1
  fade.SetAlphaKeys(keys);
  EXPECT_FLOAT_EQ(fade.alphaKeys()[0].time, 0.8f);
  EXPECT_NEAR(fade.Evaluate(0.5f).a, 1, 1e-6f);
  EXPECT_NEAR(fade.Evaluate(0.9f).a, 0.5f, 1e-6f);
}

// A key moved in place is the same gradient as the key list set anew with that key moved, equal
// times keeping their given order, and a trail moving its key every frame allocates nothing.
TEST(GradientTest, AKeyTimeSetInPlaceMatchesTheKeysSetAnew) {
  struct Case {
    std::size_t index;
    float time;
  };
  for (const Case c : {Case{1, 0.1f}, Case{0, 0.8f}, Case{0, 1}, Case{2, 0.5f}, Case{1, -3}, Case{2, 7}, Case{3, 0.2f}}) {
    SCOPED_TRACE(testing::Message() << c.index << " to " << c.time);
    Gradient moved = TrailFade();
    auto keys = moved.alphaKeys();
    if (c.index < keys.size()) keys[c.index].time = c.time;
    const Gradient expected({{Color::Red(), 0}, {Color::Blue(), 1}}, keys);
    {
      const testing_support::AllocationScope allocations;
      moved.SetAlphaKeyTime(c.index, c.time);
      EXPECT_EQ(allocations.count(), 0u);
    }
    EXPECT_EQ(moved, expected);
    for (float t = 0; t <= 1; t += 0.05f) EXPECT_EQ(moved.Evaluate(t), expected.Evaluate(t)) << t;
  }
  Gradient tie = TrailFade();
  tie.SetAlphaKeyTime(2, 0.5f);  // level with key 1, which was given first and stays first
  EXPECT_FLOAT_EQ(tie.Evaluate(0.5f).a, 1);
  EXPECT_FLOAT_EQ(tie.Evaluate(0.75f).a, 0);
}

TEST(GradientTest, MissingKeysMeanWhiteAndOpaqueAndKeyTimesAreClamped) {
  EXPECT_EQ(Gradient({}, {}).Evaluate(0.3f), Color::White());
  EXPECT_EQ(Gradient().Evaluate(0.7f), Color::White());
  const Gradient clamped({{Color::Black(), -2}}, {{0.5f, 3}});
  EXPECT_FLOAT_EQ(clamped.colorKeys()[0].time, 0);
  EXPECT_FLOAT_EQ(clamped.alphaKeys()[0].time, 1);
  EXPECT_EQ(clamped.Evaluate(0.5f), Color(0, 0, 0, 0.5f));
}

}  // namespace
}  // namespace engine
