/*
 * Holds the text and the focus of an entry field. New text passes through Fitted(), which enforces
 * the limits, and every edit ends in Replace(), which raises the change event only if the text
 * differs.
 */
#include "engine/ui/input_field.h"

#include <utility>

#include "engine/ui/utf8.h"

namespace engine::ui {

void InputField::SetText(std::string value) { Replace(Fitted({}, value)); }

void InputField::SetCharacterLimit(int characters) {
  limit = characters > 0 ? characters : 0;
  // Refitting from empty keeps the front of the text and cuts its end.
  Replace(Fitted({}, content));
}

void InputField::TypeText(std::string_view utf8) {
  if (focused) Replace(Fitted(content, utf8));
}

void InputField::Backspace() {
  if (focused && !content.empty()) Replace(content.substr(0, Utf8LastCharStart(content)));
}

void InputField::Submit() {
  if (!focused) return;
  // Cleared before the event, so a listener calling Submit() again does nothing.
  focused = false;
  const std::string edited = content;  // a listener may change the field, or destroy it
  ended.Raise(edited);
}

void InputField::OnPointerClick(const PointerEventData& /*eventData*/) {
  if (IsInteractable()) focused = true;
}

std::string InputField::Fitted(std::string text, std::string_view more) const {
  size_t characters = Utf8CharCount(text);
  while (!more.empty() && (limit == 0 || characters < static_cast<size_t>(limit))) {
    const size_t length = Utf8CharLength(more);
    if (length == 0) {  // not well-formed: skip the byte
      more.remove_prefix(1);
      continue;
    }
    // Stops before a character that would pass the byte limit, so none is split and no later,
    // shorter one slips in.
    if (text.size() + length > kMaxBytes) break;
    text.append(more.substr(0, length));
    more.remove_prefix(length);
    ++characters;
  }
  return text;
}

void InputField::Replace(std::string value) {
  if (value == content) return;
  content = std::move(value);
  // Listeners receive a reference; the copy stays unchanged if one of them edits the field.
  const std::string now = content;
  changed.Raise(now);
}

}  // namespace engine::ui
