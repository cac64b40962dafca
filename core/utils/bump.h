#pragma once

#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace core {

// A pulse that draws the eye to a button or badge: the object's scale swings between where it
// is and scaleValue, back and forth, for as long as the pulse runs. It runs while the component
// is enabled unless manualSwitch is set, in which case only SetPulseEnabled starts and stops it.
// Stopping puts the scale back to 1.
class Bump : public engine::Component {
 public:
  float scaleValue = 1.1f;
  float scaleTime = 0.7f;  // seconds of one swing
  bool manualSwitch = false;
  engine::Ease ease = engine::Ease::InOutSine;

  // Named apart from Component::SetEnabled, which it would otherwise hide.
  void SetPulseEnabled(bool value) { value ? StartPulse() : Cancel(); }
  bool isPulsing() const { return tween.isActive(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartPulse();
  void Cancel();

  engine::Tween tween;
};

}  // namespace core
