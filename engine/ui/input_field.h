#pragma once

#include <string>
#include <string_view>

#include "engine/platform/listener_list.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

// A one-line text entry. A click focuses it; while focused the desktop text input types into it
// and erases from its end; Submit ends the edit. The text is always well-formed UTF-8 of at
// most characterLimit() characters (0: no limit) and kMaxBytes bytes: whatever does not fit,
// or is not well-formed, is left out.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  static constexpr size_t kMaxBytes = 1024;

  const std::string& text() const { return content; }
  void SetText(std::string value);  // raises onValueChanged() on a change
  int characterLimit() const { return limit; }
  void SetCharacterLimit(int characters);  // 0 or below: none; the text is cut to fit
  bool isFocused() const { return focused; }

  // While focused: appends what fits, then raises onValueChanged() if the text changed.
  void TypeText(std::string_view utf8);
  // While focused: removes the last character (all its bytes).
  void Backspace();
  // Unfocuses and raises onEndEdit(); nothing unless focused.
  void Submit();

  ListenerList<const std::string&>& onValueChanged() { return changed.listeners(); }
  ListenerList<const std::string&>& onEndEdit() { return ended.listeners(); }

  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  // `text` with what fits of `more` after it.
  std::string Fitted(std::string text, std::string_view more) const;
  void Replace(std::string value);

  std::string content;
  int limit = 0;
  bool focused = false;
  UiEvent<const std::string&> changed, ended;
};

}  // namespace engine::ui
