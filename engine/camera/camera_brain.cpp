/*
 * Drives the real camera from the virtual ones through a handler registered while the brain is
 * enabled. Each frame the handler moves the virtual cameras, picks the live one, starts, continues
 * or ends a blend, and then applies one state. The applied state is kept, as it is where the next
 * blend starts.
 */
#include "engine/camera/camera_brain.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Sums of float frame times fall short of a duration by round-off; this much short is done.
constexpr double kBlendEndTolerance = 1e-6;

}  // namespace

float CameraBrain::blendProgress() const {
  return blend ? static_cast<float>(std::min(1.0, blend->elapsed / blend->seconds)) : 0.0f;
}

void CameraBrain::OnEnable() {
  live.Reset();
  hadLive = false;
  blend.reset();
  stage = world().loop().AddPhaseHandler(FramePhase::CameraBlend, [this] { Place(); });
}

// The handler captures this object, so it must not stay in the loop after the brain is disabled.
void CameraBrain::OnDisable() { world().loop().RemovePhaseHandler(stage); }

VirtualCamera* CameraBrain::ChooseLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : VirtualCamera::Enabled()) {
    if (&camera->world() != &world()) continue;
    if (!best || camera->priority() > best->priority() ||
        (camera->priority() == best->priority() && camera->activation() > best->activation()))
      best = camera;
  }
  return best;
}

void CameraBrain::Place() {
  const float dampingTime = unscaled ? time().unscaledDeltaTime() : time().deltaTime();
  for (VirtualCamera* camera : VirtualCamera::Enabled())
    if (&camera->world() == &world()) camera->UpdatePlacement(dampingTime);

  // Counted before a new blend can start below, so a new one begins at 0 and its first frame still
  // shows the old placement.
  if (blend) blend->elapsed += time().unscaledDeltaTime();
  VirtualCamera* chosen = ChooseLive();
  if (chosen != live.Get()) {
    blend.reset();
    if (chosen) {
      const std::string& name = chosen->gameObject().name();
      // liveName outlives its camera, so a blend can start from one that is already gone.
      const float seconds = hadLive ? blendTimes.SecondsFor(liveName, name) : 0.0f;
      if (seconds > 0) blend = Blend{placed, seconds};
      liveName = name;
      hadLive = true;
    }
    live = chosen;
  }
  if (!chosen) return;

  if (blend && blend->elapsed + kBlendEndTolerance >= blend->seconds) blend.reset();
  // The target state is read anew each frame, so the blend ends where the new camera is by then.
  if (blend)
    Apply(
        CameraState::Lerp(blend->from, chosen->state(), Mathf::SmoothStep(0, 1, blendProgress())));
  else
    Apply(chosen->state());
}

void CameraBrain::Apply(const CameraState& state) {
  placed = state;
  transform().SetPositionAndRotation(state.position, state.rotation);
  if (Camera* camera = GetComponent<Camera>()) camera->SetFieldOfView(state.fieldOfView);
}

}  // namespace engine
