#pragma once

#include "engine/scene/ref.h"
#include "ui/clouds_transition.h"
#include "ui/ui_fader.h"

namespace ui {

// Hides the change behind the scene's clouds: they cover the screen for `duration` real seconds
// (whatever the time scale), then the window shows (or is gone) and they clear. Without a
// CloudsTransition in the scene it finishes at once, as DefaultFader does.
class CloudsFader : public UiFader {
 public:
  float duration = 1;  // seconds, unscaled

  void Awake() override;  // looks up the scene's CloudsTransition
  void OnDestroy() override;  // clears clouds this fader left up
  void FadeIn(std::function<void()> onFinished) override;
  void FadeOut(std::function<void()> onFinished) override;

  CloudsTransition* clouds() const { return transition.Get(); }

 private:
  // Starts the clouds; after `duration` they clear, once `then` has run.
  void Cover(std::function<void()> then);

  engine::Ref<CloudsTransition> transition;
  bool covering = false;  // the clouds are up for this fader
};

}  // namespace ui
