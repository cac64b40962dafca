#pragma once

#include <string>
#include <string_view>

#include "engine/ui/graphic.h"

namespace engine::ui {

// A text label: what it says, in which colour (alpha included, so a fully transparent label is
// there but unseen) and how large. The text may carry the log's colour tags ("<color=green>",
// "<color=#RRGGBB>", "</color>"); PlainText() is the text without them. Not a raycast target
// unless told, so a label never swallows a press meant for the button under it.
class Text : public Graphic {
 public:
  Text() : Graphic(Color::Black(), false) {}

  const std::string& text() const { return content; }
  void SetText(std::string value);
  std::string PlainText() const;
  float fontSize() const { return size; }  // canvas units
  void SetFontSize(float value) { size = value; }

 private:
  std::string content;
  float size = 48;
};

// `text` without the colour tags; any other '<' stays as written.
std::string WithoutColorTags(std::string_view text);

}  // namespace engine::ui
