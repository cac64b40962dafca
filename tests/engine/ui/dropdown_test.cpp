/*
 * Drives a dropdown by taps and by direct calls, and checks its value, its caption, its list of
 * rows and the values its listeners hear. A tap on the dropdown opens or closes the list, and a
 * tap on a row sets the value, which updates the caption, tells the listeners and closes the list.
 * The tests find rows by raycast at computed positions, so the fixture's geometry and Row() must
 * stay in step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

// A dropdown at (100, 1000), 300 x 80: its rows go down from y = 1000, 80 each.
class DropdownTest : public testing_support::UiTest {
 protected:
  // The member initializers have run by now, so canvas and dropdown exist. The listener goes on
  // before SetOptions, which is why heard begins with 0, the value chosen when the first options
  // arrive.
  DropdownTest() {
    dropdown.captionText = &MakeRect("Caption", dropdown, {0, 0}, {300, 80}).gameObject().AddComponent<Text>();
    dropdown.onValueChanged().Add([this](int value) { heard.push_back(value); });
    dropdown.SetOptions({"Low", "Medium", "High"});
  }
  // The middle of a row: Row(2) lies at y = 1000 - 160 - 40 = 800.
  Vector2 Row(int index) const { return {250, 1000 - 80 * static_cast<float>(index) - 40}; }

  Canvas& canvas = MakeCanvas();
  Dropdown& dropdown = MakeImage("Quality", canvas, {100, 1000}, {300, 80}).gameObject().AddComponent<Dropdown>();
  std::vector<int> heard;
};

TEST_F(DropdownTest, AClickExpandsRowsBelowItAndARowClickChoosesAndCollapses) {
  EXPECT_EQ(dropdown.value(), 0);
  EXPECT_EQ(dropdown.captionText->text(), "Low");
  Tap({250, 1040});
  ASSERT_TRUE(dropdown.isExpanded());
  GameObject* row = ui().Raycast(Row(2));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->name(), "Option 2");
  EXPECT_EQ(row->GetComponentInChildren<Text>()->text(), "High");
  Tap(Row(2));
  EXPECT_FALSE(dropdown.isExpanded());
  EXPECT_EQ(dropdown.value(), 2);
  EXPECT_EQ(dropdown.captionText->text(), "High");
  EXPECT_EQ(ui().Raycast(Row(2)), nullptr);  // the rows are gone
  EXPECT_EQ(heard, (std::vector<int>{0, 2}));
}

TEST_F(DropdownTest, AClickOnTheDropdownCollapsesItAgain) {
  Tap({250, 1040});
  Tap({250, 1040});
  EXPECT_FALSE(dropdown.isExpanded());
  Tap({250, 1040});
  EXPECT_TRUE(dropdown.isExpanded());
  Frame();
  // The list was opened twice, yet it holds three rows and not six.
  EXPECT_EQ(dropdown.gameObject().transform().Find("Options")->childCount(), 3);
}

TEST_F(DropdownTest, ValueIsClampedToTheOptions) {
  dropdown.SetValue(7);
  EXPECT_EQ(dropdown.value(), 2);
  dropdown.SetValue(-3);
  EXPECT_EQ(dropdown.value(), 0);
  dropdown.SetValue(2);
  dropdown.SetOptions({"Only"});
  EXPECT_EQ(dropdown.value(), 0);
  EXPECT_EQ(dropdown.captionText->text(), "Only");
  dropdown.SetOptions({});
  EXPECT_EQ(dropdown.value(), -1);
  EXPECT_EQ(dropdown.captionText->text(), "");
  Tap({250, 1040});
  EXPECT_FALSE(dropdown.isExpanded());  // nothing to show
  // One entry per change: 0 from the constructor, 7 clamped to 2, -3 clamped to 0, then 2, then 0
  // when one option is left and -1 when none is.
  EXPECT_EQ(heard, (std::vector<int>{0, 2, 0, 2, 0, -1}));
}

TEST_F(DropdownTest, ChangingTheOptionsCollapsesTheList) {
  Tap({250, 1040});
  dropdown.SetOptions({"A", "B"});
  EXPECT_FALSE(dropdown.isExpanded());
  EXPECT_EQ(ui().Raycast(Row(1)), nullptr);
}

TEST_F(DropdownTest, AListenerMayDestroyTheDropdownWhenARowIsChosen) {
  // The fixture's listener was added earlier, so it notes the 1 before this one destroys the
  // dropdown. After that the dropdown reference dangles and must not be used.
  dropdown.onValueChanged().Add([this](int) { world.DestroyImmediate(dropdown.gameObject()); });
  Tap({250, 1040});
  Tap(Row(1));
  EXPECT_EQ(heard, (std::vector<int>{0, 1}));
  EXPECT_EQ(ui().Raycast({250, 1040}), nullptr);
  Frame();
}

TEST_F(DropdownTest, NotInteractableItDoesNotExpand) {
  dropdown.SetInteractable(false);
  Tap({250, 1040});
  dropdown.Expand();
  EXPECT_FALSE(dropdown.isExpanded());
}

}  // namespace
}  // namespace engine::ui
