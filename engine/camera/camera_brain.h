#pragma once

#include <optional>
#include <string>

#include "engine/camera/camera_blends.h"
#include "engine/camera/camera_state.h"
#include "engine/camera/virtual_camera.h"
#include "engine/loop/loop.h"
#include "engine/scene/ref.h"

namespace engine {

// Places the real camera (its own object, and the field of view of the Camera there if any) after
// the virtual cameras of its world, once per frame in the CameraBlend stage, after every
// LateUpdate. First it moves every active virtual camera (VirtualCamera::UpdatePlacement); then
// the live camera is the active and enabled one with the highest priority, of equals the one
// enabled last. The first live camera after the brain is enabled is cut to. When the live camera
// changes, the brain blends from where the real camera stands (the previous live camera, or the
// mix of an unfinished blend) to the new live camera as it moves, easing in and out over the
// duration `blends()` gives for the pair of their object names. With no live camera the real
// camera stays where it is. One brain per world.
//
// Blends run on unscaled time: they last their duration in real seconds whatever the time scale,
// so a blend started while the game is paused or slowed finishes, and so does a wait for it.
// The virtual cameras' damping follows game time, as their targets do (paused, they hold), or
// unscaled time with SetIgnoreTimeScale(true).
class CameraBrain : public Component {
 public:
  CameraBlends& blends() { return blendTimes; }
  const CameraBlends& blends() const { return blendTimes; }
  bool ignoreTimeScale() const { return unscaled; }  // for damping; blends always ignore it
  void SetIgnoreTimeScale(bool value) { unscaled = value; }

  VirtualCamera* liveCamera() const { return live.Get(); }
  bool IsBlending() const { return blend.has_value(); }
  // The share (0..1) of the active blend's duration gone by; 0 when no blend is in progress.
  float blendProgress() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Blend {
    CameraState from;
    double seconds;
    double elapsed = 0;
  };

  void Place();  // the CameraBlend stage
  VirtualCamera* ChooseLive() const;
  void Apply(const CameraState& state);

  CameraBlends blendTimes;
  bool unscaled = false;  // damping on unscaled time
  Ref<VirtualCamera> live;
  std::string liveName;  // of the last live camera, even once it is gone
  bool hadLive = false;
  std::optional<Blend> blend;
  CameraState placed;  // what the brain last gave the real camera
  Loop::HandlerId stage = 0;
};

}  // namespace engine
