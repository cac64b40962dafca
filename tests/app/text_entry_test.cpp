/*
 * Sends made-up SDL events to a world with input fields and checks which ones the focused field
 * takes. EnterText returns true when a field used the event and false when it is left for the
 * game. Typing needs a click on a field first, and Return ends it.
 */
#include "app/text_entry.h"

#include <cstring>
#include <string>
#include <vector>

#include <SDL_events.h>
#include <gtest/gtest.h>

#include "engine/loop/clock.h"
#include "engine/scene/world.h"
#include "engine/ui/input_field.h"

namespace vorpelquist {
namespace {

SDL_Event Typed(const char* text) {
  // The event starts zeroed and the copy stops one byte short of the buffer, so the text always
  // ends in a null.
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
  return event;
}

SDL_Event Key(SDL_Scancode scancode) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  // Only the scancode is set; the key symbol stays zero, so keys must be recognised by scancode.
  event.key.keysym.scancode = scancode;
  return event;
}

class TextEntryTest : public ::testing::Test {
 protected:
  void SetUp() override { world.scenes().CreateScene("Test"); }
  engine::ui::InputField& Field(const char* name) { return world.Create(name).AddComponent<engine::ui::InputField>(); }

  engine::ManualClock clock;
  engine::World world{clock};
};

TEST_F(TextEntryTest, TheKeyboardTypesIntoTheFocusedFieldOnly) {
  auto& focused = Field("Focused");
  auto& other = Field("Other");
  focused.OnPointerClick({});
  std::vector<std::string> ended;
  focused.onEndEdit().Add([&](const std::string& text) { ended.push_back(text); });
  EXPECT_TRUE(EnterText(world, Typed("12")));
  EXPECT_TRUE(EnterText(world, Typed("3")));
  EXPECT_TRUE(EnterText(world, Key(SDL_SCANCODE_BACKSPACE)));
  EXPECT_EQ(focused.text(), "12");
  EXPECT_EQ(other.text(), "");
  EXPECT_FALSE(EnterText(world, Key(SDL_SCANCODE_LEFT)));  // the arrows steer
  // Return reports the text once through onEndEdit and drops the focus, which is why the later
  // events are refused.
  EXPECT_TRUE(EnterText(world, Key(SDL_SCANCODE_RETURN)));
  EXPECT_EQ(ended, std::vector<std::string>{"12"});
  EXPECT_FALSE(focused.isFocused());
  // With no field focused the keys are the game's again.
  EXPECT_FALSE(EnterText(world, Typed("4")));
  EXPECT_FALSE(EnterText(world, Key(SDL_SCANCODE_BACKSPACE)));
  EXPECT_EQ(focused.text(), "12");
}

}  // namespace
}  // namespace vorpelquist
