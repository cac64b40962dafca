#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/clock.h"
#include "engine/scene/world.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"

namespace engine::ui {
namespace {

// A listener closes the control's window at once; the listeners after it still hear the value
// the control had, though the control and its state are gone.
TEST(UiEvent, ListenersAfterOneThatDestroysTheControlHearTheValueItRaised) {
  ManualClock clock;
  World world{clock};
  world.scenes().CreateScene("Test");
  auto& toggleObject = world.Create("Toggle");
  auto& toggle = toggleObject.AddComponent<Toggle>();
  auto& fieldObject = world.Create("Field");
  auto& field = fieldObject.AddComponent<InputField>();
  std::vector<bool> toggled;
  std::vector<std::string> edited;
  toggle.onValueChanged().Add([&](bool) { world.DestroyImmediate(toggleObject); });
  toggle.onValueChanged().Add([&](bool on) { toggled.push_back(on); });
  field.onEndEdit().Add([&](const std::string&) { world.DestroyImmediate(fieldObject); });
  field.onEndEdit().Add([&](const std::string& text) { edited.push_back(text); });
  field.SetText("a name longer than any short-string buffer holds");
  toggle.SetIsOn(true);
  field.OnPointerClick({});  // focuses it
  field.Submit();
  EXPECT_EQ(toggled, std::vector<bool>{true});
  EXPECT_EQ(edited, std::vector<std::string>{"a name longer than any short-string buffer holds"});
}

}  // namespace
}  // namespace engine::ui
