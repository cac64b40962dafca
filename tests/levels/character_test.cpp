/*
 * Pins down when two Character objects count as the same rider. Equals looks at the id and the
 * player flag, the operators also require the same class, and the hash is made from the id and the
 * flag, so the name plays no part. That agreement is what lets a Character serve as a key in an
 * unordered container.
 */
#include <climits>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "levels/character.h"

namespace levels {
namespace {

std::shared_ptr<const Character> Bot(int id, const char* name = "Bot") {
  return std::make_shared<const Character>(id, name);
}

TEST(Character, EqualityIgnoresTheNameAndTheOperatorsAlsoCompareTheClass) {
  struct Case {
    const char* name;
    std::shared_ptr<const Character> a;
    std::shared_ptr<const Character> b;
    bool equals;  // the typed equality
    bool equalOperator;
  };
  // In the fourth row both sides have id 0 and the player flag, so Equals holds, but Player and
  // Character are different classes and the operators say no.
  const std::vector<Case> cases = {
      {"SameIdOtherName", Bot(2, "A"), Bot(2, "B"), true, true},
      {"OtherId", Bot(1), Bot(2), false, false},
      {"PlayerAndBotZero", std::make_shared<const Player>("YOU"), Bot(0, "YOU"), false, false},
      {"PlayerAndPlainPlayerCharacter", std::make_shared<const Player>("YOU"),
       std::make_shared<const Character>(0, "YOU", true), true, false},
      {"TwoPlayers", std::make_shared<const Player>("A"), std::make_shared<const Player>("B"), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both orders are checked, because a class test made from one side only could answer
    // differently for Player and Character.
    EXPECT_EQ(c.a->Equals(*c.b), c.equals);
    EXPECT_EQ(c.b->Equals(*c.a), c.equals);
    EXPECT_EQ(*c.a == *c.b, c.equalOperator);
    EXPECT_EQ(*c.b == *c.a, c.equalOperator);
    EXPECT_EQ(*c.a != *c.b, !c.equalOperator);
  }
}

TEST(Character, HashIsTheIdTimes397WithThePlayerFlagInTheLowBit) {
  struct Case {
    int id;
    bool isPlayer;
    int hash;
  };
  // The flag is combined by exclusive or, not added: 3 * 397 = 1191 is odd, so a player gets 1190.
  // For 10,000,000 the product 3,970,000,000 less 2^32 gives -324,967,296.
  for (const Case& c : std::vector<Case>{{0, false, 0},
                                          {0, true, 1},
                                          {3, false, 1191},
                                          {3, true, 1190},
                                          {-1, false, -397},
                                          {10'000'000, false, -324'967'296},  // wraps past 2^31
                                          {INT_MIN, true, INT_MIN + 1}}) {
    SCOPED_TRACE(c.id);
    const Character character(c.id, "any", c.isPlayer);
    EXPECT_EQ(character.Hash(), c.hash);
    // A negative hash becomes a very large size_t, and std::hash has to make the same conversion.
    EXPECT_EQ(std::hash<Character>{}(character), static_cast<std::size_t>(c.hash));
  }
  EXPECT_EQ(Player("YOU").Hash(), 1);
}

TEST(Character, HashedSetKeepsOneEntryPerIdAndRole) {
  std::unordered_set<Character> riders;
  riders.emplace(1, "A");
  riders.emplace(1, "B");
  riders.emplace(1, "A", true);
  riders.emplace(2, "A");
  // The second rider repeats id 1 without the flag and is dropped; the player with id 1 and the
  // rider with id 2 stay.
  EXPECT_EQ(riders.size(), 3u);
  EXPECT_EQ(riders.count(Character(1, "C")), 1u);
}

}  // namespace
}  // namespace levels
