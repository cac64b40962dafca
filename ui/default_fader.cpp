/*
 * Calls `onFinished` before the fade itself returns, and skips an empty one.
 */
#include "ui/default_fader.h"

namespace ui {

void DefaultFader::FadeIn(std::function<void()> onFinished) {
  if (onFinished) onFinished();
}

void DefaultFader::FadeOut(std::function<void()> onFinished) {
  if (onFinished) onFinished();
}

}  // namespace ui
