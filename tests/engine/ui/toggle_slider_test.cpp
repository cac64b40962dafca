/*
 * Drives toggles and sliders with a simulated finger and from code, and records what their change
 * listeners hear. Comparing the whole record at the end catches a missing notification as well as
 * a surplus one.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

class ControlsTest : public testing_support::UiTest {
 protected:
  // The base fixture is built first, so the world is ready for this initialiser.
  Canvas& canvas = MakeCanvas();
};

TEST_F(ControlsTest, AToggleFlipsOnEachClickAndTellsOfChangesOnly) {
  auto& toggle = MakeImage("Sound", canvas, {100, 100}, {100, 100}).gameObject().AddComponent<Toggle>();
  std::vector<bool> heard;
  toggle.onValueChanged().Add([&](bool on) { heard.push_back(on); });
  EXPECT_FALSE(toggle.isOn());
  Tap({150, 150});
  EXPECT_TRUE(toggle.isOn());
  Tap({150, 150});
  toggle.SetIsOn(false);  // no change
  toggle.SetIsOn(true);
  toggle.SetInteractable(false);
  Tap({150, 150});
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

// A slider 400 wide at x = 100 .. 500.
class SliderTest : public ControlsTest {
 protected:
  // The body runs after the members below are initialised, so the slider exists by then.
  SliderTest() { slider.onValueChanged().Add([this](float value) { heard.push_back(value); }); }
  Slider& slider = MakeImage("Volume", canvas, {100, 100}, {400, 50}).gameObject().AddComponent<Slider>();
  std::vector<float> heard;
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheRect) {
  slider.SetMaxValue(10);
  // (200 - 100) / 400 = 0.25 of the range 0 .. 10, hence 2.5. Raising the maximum told nothing, as
  // the value stayed 0.
  finger.Press(1, {200, 120});  // a quarter of the way
  Frame();
  EXPECT_FLOAT_EQ(slider.value(), 2.5f);
  finger.Move(1, {400, 300});  // off the slider vertically: still dragging
  Frame();
  EXPECT_FLOAT_EQ(slider.value(), 7.5f);
  finger.Move(1, {900, 120});  // past the end
  Frame();
  EXPECT_FLOAT_EQ(slider.value(), 10);
  finger.Move(1, {0, 120});
  Frame();
  finger.Release(1);
  Frame();
  EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10, 0}));
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0);
}

TEST_F(SliderTest, ValueIsClampedRoundedAndToldOnAChangeOnly) {
  slider.SetValue(0.5f);
  slider.SetValue(0.5f);
  // Clamped to the default maximum of 1; the NaN after it changes nothing and is not told.
  slider.SetValue(3);
  slider.SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider.value(), 1);
  slider.SetMinValue(2);  // re-clamped
  slider.SetMaxValue(6);
  slider.SetValue(4.6f);
  slider.SetWholeNumbers(true);
  EXPECT_FLOAT_EQ(slider.value(), 5);
  // Rounding 4.6 gives 5, which lies (5 - 2) / (6 - 2) = 0.75 along the range.
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.75f);
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1, 2, 4.6f, 5}));
}

TEST_F(SliderTest, NotInteractableItIgnoresTheFinger) {
  // The group sits on the canvas, above the slider, and still stops the finger.
  canvas.gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
  Tap({300, 120}, {450, 120});
  EXPECT_TRUE(heard.empty());
  slider.SetValue(0.25f);  // code still sets it
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
}

}  // namespace
}  // namespace engine::ui
