/*
 * Checks the life of text pop-ups: where they appear, how long they stay, and what happens when
 * the same text is asked for twice. Tests show pop-ups through the fixture's builder, step frames,
 * then read the builder's window list and the recorded signal names. A pop-up lives three seconds,
 * which is 60 frames at the fixture's rate.
 */
#include <algorithm>

#include "tests/ui/ui_fixture.h"

namespace ui {
namespace {

using InfoPopUpTest = testing_support::UiFrameworkTest;

long Count(const std::vector<std::string>& events, const std::string& event) {
  return std::count(events.begin(), events.end(), event);
}

TEST_F(InfoPopUpTest, APopUpShowsItsTextUnderThePopUpParentAndClosesAfterItsLifetimeOnRealTime) {
  // With game time stopped, the pop-up can close only if its lifetime runs on real time.
  world.time().SetTimeScale(0);
  auto& popUp = builder().ShowInfoPopUp("Saved");
  EXPECT_EQ(popUp.text->text(), "Saved");
  EXPECT_EQ(popUp.transform().parent(), root->popUpsParent());
  // 2.9 s is 58 frames, two short of the 60 that end the lifetime.
  Advance(2.9);
  EXPECT_EQ(Count(events, "closing InfoPopUp"), 0);
  Advance(0.1);
  EXPECT_EQ(Count(events, "closed InfoPopUp"), 1);
  EXPECT_TRUE(builder().CurrentWindows().empty());
}

TEST_F(InfoPopUpTest, TheSameTextWhileTheFirstIsUpLeavesOnlyTheFirst) {
  // Held as Refs because the pop-ups are destroyed during the test: a Ref then tests false, where
  // a plain reference would dangle.
  const engine::Ref<InfoPopUp> first(builder().ShowInfoPopUp("No connection"));
  const engine::Ref<InfoPopUp> second(builder().ShowInfoPopUp("No connection"));
  // The duplicate is hidden and off the list at once, but its object is destroyed only by the next
  // frame.
  EXPECT_FALSE(second->gameObject().activeSelf());
  ASSERT_EQ(builder().CurrentWindows().size(), 1u);
  EXPECT_EQ(builder().CurrentWindows()[0].Get(), first.Get());
  Frame();
  EXPECT_FALSE(second);
  EXPECT_TRUE(first);
  Advance(3);
  EXPECT_EQ(Count(events, "opening InfoPopUp"), 2);  // the dropped one had opened
  // The dropped duplicate sends no closing signal; the one counted here belongs to the first.
  EXPECT_EQ(Count(events, "closing InfoPopUp"), 1);
  EXPECT_FALSE(first);

  builder().ShowInfoPopUp("No connection");  // the first has gone: this one shows
  EXPECT_EQ(builder().CurrentWindows().size(), 1u);
}

TEST_F(InfoPopUpTest, DifferentTextsBothShowAndEachClosesAfterItsOwnLifetime) {
  const engine::Ref<InfoPopUp> first(builder().ShowInfoPopUp("Level 2"));
  Advance(1);
  const engine::Ref<InfoPopUp> second(builder().ShowInfoPopUp("Level 3"));
  EXPECT_EQ(builder().CurrentWindows().size(), 2u);
  // Now three seconds in: the first has used its 60 frames, while the second, made at one second,
  // has had 40 and needs one more second.
  Advance(2);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  Advance(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(Count(events, "closed InfoPopUp"), 2);
}

TEST_F(InfoPopUpTest, ADroppedPopUpTakesTheBackgroundItWasGiven) {
  builder().ShowInfoPopUp("Hello");
  // Goes through the general call because its last argument asks for a background, which must
  // disappear along with the refused duplicate.
  builder().CreateWindowWithOptions<InfoPopUp>(
      [] {
        auto options = std::make_shared<InfoPopUpOptions>();
        options->Text = "Hello";
        return options;
      }(),
      UiRootType::Local, true);
  Frame();
  EXPECT_TRUE(Backgrounds().empty());
}

}  // namespace
}  // namespace ui
