#pragma once

#include "ui/ui_fader.h"

namespace ui {

// Slides the window along one local axis: in from `delta` canvas units away, out by `delta`,
// over `duration` seconds with the tween library's default ease. Unless `invert` is set, `delta`
// is negated when the fader awakes, so a positive delta enters from below (or the left) and
// leaves that way. After the slide out the object is put back where it was, hidden by then.
class SlideFader : public UiFader {
 public:
  bool invert = false;
  float duration = 0.2f;  // seconds
  int delta = 0;          // canvas units

  void Awake() override;
  void OnDestroy() override;
  void FadeIn(std::function<void()> onFinished) override;
  void FadeOut(std::function<void()> onFinished) override;

 protected:
  enum class Axis { X, Y };
  explicit SlideFader(Axis axis) : axis(axis) {}

 private:
  Axis axis;
};

// Enters from below and leaves downwards (invert: from above, upwards).
class BottomUpFader : public SlideFader {
 public:
  BottomUpFader() : SlideFader(Axis::Y) {}
};

// Enters from the left and leaves to the left (invert: from the right, to the right).
class RightLeftFader : public SlideFader {
 public:
  RightLeftFader() : SlideFader(Axis::X) {}
};

}  // namespace ui
