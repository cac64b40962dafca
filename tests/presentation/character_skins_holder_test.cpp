/*
 * Switches between the figures under a CharacterSkinsHolder and checks that the player's view
 * above follows. CollectSkins must run first: it lists the direct children and remembers the
 * active one. SetSkinActive then wraps the index into that list, shows that figure alone and hands
 * its animator to the view, which sets later parameters on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "presentation/character_skins_holder.h"
#include "tests/presentation/views_fixture.h"

namespace presentation {
namespace {

// Three figures under a holder below the player's view's root; the middle one shows.
class SkinsTest : public testing_support::ViewsTest {
 protected:
  SkinsTest() : view(MakeRider<PlayerView>()) {
    engine::GameObject& holderObject = Child("Skins");
    // Creation order is child order, so animators[i] belongs to the holder's skin i.
    for (const char* name : {"Figure0", "Figure1", "Figure2"}) {
      engine::GameObject& skin = world.Create(name, &holderObject.transform());
      animators.push_back(&skin.AddComponent<engine::Animator>(testing_support::RiderMachine()));
      // Comparing with a std::string compares the text; two char pointers would be compared by
      // address.
      skin.SetActive(name == std::string("Figure1"));
    }
    holder = &holderObject.AddComponent<CharacterSkinsHolder>();
    // Collected only after the figures were switched on or off, since the remembered index comes
    // from their active state.
    holder->CollectSkins();
  }

  // Which skins show, as "010".
  std::string Shown() const {
    std::string shown;
    for (const auto& skin : holder->skins) shown += skin->activeSelf() ? '1' : '0';
    return shown;
  }

  PlayerView& view;
  CharacterSkinsHolder* holder = nullptr;
  std::vector<engine::Animator*> animators;
};

TEST_F(SkinsTest, TheListIsTheDirectChildrenInOrderWithTheActiveOneRemembered) {
  ASSERT_EQ(holder->skins.size(), 3u);
  EXPECT_EQ(holder->skins[2]->name(), "Figure2");
  EXPECT_EQ(holder->activeSkinIdx, 1);
}

TEST_F(SkinsTest, ASkinIndexGoesRoundTheListAndThePlayersViewTakesTheShownFiguresAnimator) {
  struct Case {
    int index;
    int shown;
    const char* pattern;
  };
  // The cases run on one holder, each starting from the skin the previous one left. Wrapping gives
  // a result from 0 to 2 for negative input too: -7 is -3 * 3 + 2, so skin 2 shows, whereas the
  // plain C++ remainder would be -1.
  const Case cases[] = {
      {-1, 2, "001"},  // before the first: the last
      {3, 0, "100"},   // past the last: the first
      {1, 1, "010"},
      {2, 2, "001"},
      {-7, 2, "001"},  // however far outside
  };
  for (const Case& c : cases) {
    holder->SetSkinActive(c.index);
    EXPECT_EQ(holder->activeSkinIdx, c.shown) << c.index;
    EXPECT_EQ(Shown(), c.pattern) << c.index;
    EXPECT_EQ(view.playerAnimator.Get(), animators[c.shown]) << c.index;
  }
}

TEST_F(SkinsTest, TheViewSetsItsParametersOnTheNewFigure) {
  holder->SetSkinActive(holder->activeSkinIdx + 1);
  view.SetWinState(true);
  EXPECT_TRUE(animators[2]->GetBool("isWin"));
  // The figure shown before must not receive the parameter: the view drives one figure at a time.
  EXPECT_FALSE(animators[1]->GetBool("isWin"));
}

TEST_F(SkinsTest, AHolderWithoutSkinsOrAViewAboveStillSwitchesWhatItHas) {
  CharacterSkinsHolder& empty = world.CreateInScene("Empty", world.persistentScene()).AddComponent<CharacterSkinsHolder>();
  empty.CollectSkins();
  empty.SetSkinActive(-1);
  // An empty list has no length to wrap by, so the index stays at 0 whatever is asked for.
  EXPECT_EQ(empty.activeSkinIdx, 0);

  engine::GameObject& alone = world.CreateInScene("Bot skins", world.persistentScene());
  world.Create("A", &alone.transform());
  // Hiding B leaves A as the active child, which makes 0 the remembered index below.
  world.Create("B", &alone.transform()).SetActive(false);
  auto& botSkins = alone.AddComponent<CharacterSkinsHolder>();
  botSkins.CollectSkins();
  EXPECT_EQ(botSkins.activeSkinIdx, 0);
  botSkins.SetSkinActive(1);
  EXPECT_FALSE(botSkins.skins[0]->activeSelf());
  EXPECT_TRUE(botSkins.skins[1]->activeSelf());
  EXPECT_EQ(view.playerAnimator.Get(), figure);  // another rider's view is not touched
}

}  // namespace
}  // namespace presentation
