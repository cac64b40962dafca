/*
 * Checks the roster that ICharacterManager keeps: empty at first, then the player followed by the
 * bots, replaced as a whole by each successful PrepareCharacters. The manager comes from the
 * binder of RosterFixture, whose configs supply the bot names. A refused preparation throws and
 * leaves the roster as it was.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/levels/roster_fixture.h"

namespace levels {
namespace {

class CharacterManagerTest : public ::testing::Test, protected testing::RosterFixture {
 protected:
  CharacterManagerTest() { configs->Names = {"A", "B", "C"}; }
  // Fetched anew on each call, so the tests depend on the binder returning the same manager, with
  // its roster, every time.
  ICharacterManager& manager() { return *binder.GetInstance<ICharacterManager>(); }
};

TEST_F(CharacterManagerTest, IsEmptyUntilTheFirstPreparation) {
  EXPECT_EQ(manager().Player(), nullptr);
  EXPECT_TRUE(manager().Bots().empty());
  EXPECT_TRUE(manager().Characters().empty());
  EXPECT_EQ(manager().CharacterAmount(), 0);
}

TEST_F(CharacterManagerTest, PreparesThePlayerFirstThenBotsNumberedFromZero) {
  // One manager goes through all the amounts, so each round also replaces the roster before it. An
  // amount of 1 leaves no bots; 4 gives the player and bots 0, 1 and 2.
  for (const int amount : {1, 2, 4}) {
    SCOPED_TRACE(amount);
    manager().PrepareCharacters(amount);
    EXPECT_EQ(manager().CharacterAmount(), amount);
    ASSERT_NE(manager().Player(), nullptr);
    EXPECT_EQ(manager().Player()->Name(), "YOU");
    ASSERT_EQ(manager().Characters().size(), static_cast<size_t>(amount));
    EXPECT_EQ(manager().Characters()[0], manager().Player());
    ASSERT_EQ(manager().Bots().size(), static_cast<size_t>(amount - 1));
    for (int id = 0; id < amount - 1; ++id) {
      EXPECT_EQ(manager().Bots()[id]->Id(), id);
      EXPECT_FALSE(manager().Bots()[id]->IsPlayer());
      EXPECT_EQ(manager().Characters()[id + 1], manager().Bots()[id]);
    }
  }
}

TEST_F(CharacterManagerTest, ThePlayerAndBotZeroShareAnIdButAreNotEqual) {
  manager().PrepareCharacters(2);
  // Both ids are 0, so only the player flag tells the two apart, in equality as well as in the
  // hash.
  const Character& player = *manager().Player();
  const Character& bot = *manager().Bots()[0];
  EXPECT_EQ(player.Id(), bot.Id());
  EXPECT_FALSE(player.Equals(bot));
  EXPECT_NE(player, bot);
  EXPECT_NE(player.Hash(), bot.Hash());
}

TEST_F(CharacterManagerTest, EveryPreparationMakesNewRiders) {
  manager().PrepareCharacters(3);
  const auto oldPlayer = manager().Player();
  const auto oldBot = manager().Bots()[0];
  manager().PrepareCharacters(2);
  EXPECT_NE(manager().Player(), oldPlayer);
  ASSERT_EQ(manager().Bots().size(), 1u);
  EXPECT_NE(manager().Bots()[0], oldBot);
  EXPECT_EQ(manager().Bots()[0]->Name(), "C");  // the name ring went on: A, B, then C
  EXPECT_EQ(manager().Characters().size(), 2u);
}

TEST_F(CharacterManagerTest, AFailedPreparationKeepsThePreviousRoster) {
  manager().PrepareCharacters(3);
  // This has to be a copy: a reference would follow the manager's own list and always match it.
  const CharacterList before = manager().Characters();
  EXPECT_THROW(manager().PrepareCharacters(0), std::invalid_argument);
  EXPECT_THROW(manager().PrepareCharacters(-2), std::invalid_argument);
  // An amount of 2 is valid, so this failure comes from the empty name pool alone. The old roster
  // must therefore stay in place until the new one is complete.
  configs->Names.clear();
  EXPECT_THROW(manager().PrepareCharacters(2), std::logic_error);
  EXPECT_EQ(manager().Characters(), before);
  EXPECT_EQ(manager().CharacterAmount(), 3);
  EXPECT_EQ(manager().Bots().size(), 2u);
}

}  // namespace
}  // namespace levels
