/*
 * Checks a helper that returns an object's component, adding it when there is none, and one that
 * returns a pointer to a random element of a list, or null for an empty list. Addresses are
 * compared, not just values, so a copy in place of the real component or element would fail.
 */
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "core/utils/extensions.h"
#include "engine/loop/clock.h"
#include "engine/scene/world.h"

namespace core {
namespace {

struct Marker : engine::Component {
  int awakened = 0;
  void Awake() override { ++awakened; }
};

TEST(AddOrGetComponent, AddsTheComponentOnceAndThenFindsIt) {
  engine::ManualClock clock;
  engine::World world{clock};
  world.scenes().CreateScene("Test");
  auto& object = world.Create("Thing");
  Marker& added = AddOrGetComponent<Marker>(object);
  EXPECT_EQ(&AddOrGetComponent<Marker>(object), &added);
  EXPECT_EQ(object.GetComponents<Marker>().size(), 1u);
  // A single awakening confirms that the second call found the component and did not make another.
  EXPECT_EQ(added.awakened, 1);
}

TEST(RandomElement, AnEmptyListGivesNothingAndOneElementAlwaysThatOne) {
  engine::Random random(3);
  EXPECT_EQ(RandomElement(std::vector<int>{}, random), nullptr);
  const std::vector<int> one{7};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomElement(one, random), &one[0]);
}

TEST(RandomElement, EveryElementComesUpAndTheSameSeedRepeatsThePicks) {
  const std::vector<char> list{'a', 'b', 'c', 'd'};
  engine::Random random(11);
  engine::Random again(11);
  std::map<char, int> seen;
  for (int i = 0; i < 400; ++i) {
    const char* pick = RandomElement(list, random);
    ASSERT_NE(pick, nullptr);
    // Equal addresses mean the same position in the list, so the picks follow from the seed alone.
    EXPECT_EQ(pick, RandomElement(list, again));
    ++seen[*pick];
  }
  ASSERT_EQ(seen.size(), list.size());
  for (const auto& [element, count] : seen) EXPECT_GT(count, 50) << element;  // about 100 each
}

}  // namespace
}  // namespace core
