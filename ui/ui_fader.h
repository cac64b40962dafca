#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace ui {

// Animates a window in and out. `onFinished` may be empty; it is called once, when the motion
// ends, and never if the window's object goes first.
class UiFader : public engine::Component {
 public:
  virtual void FadeIn(std::function<void()> onFinished) = 0;
  virtual void FadeOut(std::function<void()> onFinished) = 0;
};

}  // namespace ui
