/*
 * Hands an SDL keyboard event to the world's focused input fields and reports whether one of them
 * received it.
 */
#include "app/text_entry.h"

#include <SDL_events.h>

#include "engine/scene/world.h"
#include "engine/ui/input_field.h"

namespace vorpelquist {

bool EnterText(engine::World& world, const SDL_Event& event) {
  const bool text = event.type == SDL_TEXTINPUT;
  // Other key presses are left to the caller; letters arrive as text events instead. The keypad's
  // Enter counts as Return.
  const bool key = event.type == SDL_KEYDOWN && (event.key.keysym.scancode == SDL_SCANCODE_BACKSPACE ||
                                                 event.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                                                 event.key.keysym.scancode == SDL_SCANCODE_KP_ENTER);
  if (!text && !key) return false;
  bool entered = false;
  // A field's listeners may destroy fields: Destroy waits for the end of the frame.
  for (auto* field : world.FindObjectsOfType<engine::ui::InputField>()) {
    if (!field->isFocused()) continue;
    // Finding a focused field is enough for true, whatever the field does with the input.
    entered = true;
    if (text)
      field->TypeText(event.text.text);
    else if (event.key.keysym.scancode == SDL_SCANCODE_BACKSPACE)
      field->Backspace();
    else
      field->Submit();
  }
  return entered;
}

}  // namespace vorpelquist
