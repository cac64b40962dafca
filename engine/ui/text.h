#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine::ui {

// A text label: what it says and in which colour (alpha included, so a fully transparent
// label is there but unseen). Data the UI renderer draws at the object's place.
class Text : public Component {
 public:
  const std::string& text() const { return content; }
  void SetText(std::string value);
  const Color& color() const { return tint; }
  void SetColor(const Color& value) { tint = value; }

 private:
  std::string content;
  Color tint = Color::Black();
};

}  // namespace engine::ui
