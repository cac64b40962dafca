#pragma once

#include "ui/ui_fader.h"

namespace ui {

// No motion: both operations finish at once.
class DefaultFader : public UiFader {
 public:
  void FadeIn(std::function<void()> onFinished) override;
  void FadeOut(std::function<void()> onFinished) override;
};

}  // namespace ui
