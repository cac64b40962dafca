/*
 * Checks how ICharacterProvider makes riders: a player named from the user data, and bots named
 * from the configured pool. The place in the pool is the integer preference "name", which each
 * CreateBot reads and advances, so names carry on from one bot to the next whatever id is passed
 * in.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/levels/roster_fixture.h"

namespace levels {
namespace {

using Names = std::vector<std::string>;

class CharacterProviderTest : public ::testing::Test, protected testing::RosterFixture {
 protected:
  ICharacterProvider& provider() { return *binder.GetInstance<ICharacterProvider>(); }
};

TEST_F(CharacterProviderTest, ThePlayerIsNamedWithTheDisplayName) {
  userData.name = "Quill";
  const auto player = provider().CreatePlayer();
  EXPECT_EQ(player->Name(), "Quill");
  EXPECT_EQ(player->Id(), 0);
  EXPECT_TRUE(player->IsPlayer());
  EXPECT_NE(provider().CreatePlayer(), player);  // a new object every time
}

TEST_F(CharacterProviderTest, BotNamesWalkThePoolInARingKeptInThePreferences) {
  struct Case {
    const char* name;
    std::optional<int> counter;  // the stored "name" preference before the bots
    Names expected;  // the names of bots 0, 1, ...
    int counterAfter;
  };
  configs->Names = {"A", "B", "C"};
  // The index is the counter modulo the pool size: 7 % 3 = 1 gives B, and 8 is stored. A counter
  // of -1 wraps to index 2, which is C, and steps to 0; A and B follow and leave 2.
  for (const Case& c : std::vector<Case>{{"Missing", std::nullopt, {"A", "B"}, 2},
                                         {"AtTwo", 2, {"C", "A", "B"}, 5},
                                         {"PastThePool", 7, {"B"}, 8},
                                         {"DamagedNegative", -1, {"C", "A", "B"}, 2}}) {
    SCOPED_TRACE(c.name);
    // Clears the counter of the case before, so a case without a stored value really starts with
    // none.
    preferences.DeleteAll();
    if (c.counter) preferences.SetInt("name", *c.counter);
    Names names;
    for (int id = 0; id < static_cast<int>(c.expected.size()); ++id) {
      const auto bot = provider().CreateBot(id);
      EXPECT_EQ(bot->Id(), id);
      EXPECT_FALSE(bot->IsPlayer());
      names.push_back(bot->Name());
    }
    EXPECT_EQ(names, c.expected);
    EXPECT_EQ(preferences.GetInt("name"), c.counterAfter);
  }
}

TEST_F(CharacterProviderTest, TheNameCounterIsLeftForTheNextFlush) {
  configs->Names = {"A"};
  provider().CreateBot(0);
  // A second Preferences object on the same file sees only what was flushed, not the value still
  // held in memory.
  EXPECT_FALSE(engine::Preferences(preferences.File()).HasKey("name"));
  ASSERT_TRUE(preferences.Flush());
  EXPECT_EQ(engine::Preferences(preferences.File()).GetInt("name"), 1);
}

TEST_F(CharacterProviderTest, AnEmptyNamePoolIsRefusedWithoutCounting) {
  // The counter must still be 4 after the throw, so the pool is checked before the counter is
  // advanced.
  preferences.SetInt("name", 4);
  EXPECT_THROW(provider().CreateBot(0), std::logic_error);
  EXPECT_EQ(preferences.GetInt("name"), 4);
}

}  // namespace
}  // namespace levels
