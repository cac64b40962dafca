#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/world_service.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine {

class Loop;
class Transform;
class World;

// Makes and plays the tweens of one world: it advances them once a frame, in the loop's
// Tweens stage (after the routines and the main-thread queue, before LateUpdate). A tween made
// during a frame first moves in the next one, by that frame's whole step. Tweens start from the
// value they find when they start (after their delay) and play with the default ease unless told
// otherwise. Each follows game time, or unscaled time with SetUpdateMode(UnscaledTime), and
// stands still in a frame in which its time does not pass (game time while the time scale is 0):
// windows and pop-ups that animate while the game is paused play on unscaled time. Transform
// tweens are guarded by their game object: once it is destroyed they are killed without
// callbacks. Callbacks that throw are logged. Main thread only.
class TweenManager : public WorldService {
 public:
  // The world's own manager, made on first use: the one the game's components share.
  static TweenManager& Of(World& world);

  explicit TweenManager(World& world);
  ~TweenManager() override;  // every tween ends with it, firing nothing; handles to them go inactive
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // A value read with `getter` when the tween starts and written with `setter` every frame.
  Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
           float seconds);
  Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
           const Vector3& end, float seconds);
  Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter,
           const Color& end, float seconds);

  Tween Move(Transform& transform, const Vector3& position, float seconds);  // world position
  Tween LocalMove(Transform& transform, const Vector3& localPosition, float seconds);
  Tween Rotate(Transform& transform, const Quaternion& rotation,
               float seconds);  // world, shorter arc
  Tween LocalRotate(Transform& transform, const Quaternion& localRotation, float seconds);
  Tween Scale(Transform& transform, const Vector3& localScale, float seconds);
  // Shakes the local scale by up to `punch` and back to where it was: `vibrato` (>= 1) swings,
  // each smaller than the last; `elasticity` (clamped to 0..1) is how far a swing goes past the
  // start the other way, as a share of the outward swing.
  Tween PunchScale(Transform& transform, const Vector3& punch, float seconds, int vibrato = 10,
                   float elasticity = 1);

  // Calls `callback` after `seconds` (a tween of no duration with that delay).
  Tween DelayedCall(float seconds, std::function<void()> callback);
  // An empty sequence to fill; it plays from the next frame.
  Sequence CreateSequence();

  // Ends every tween made with this target (the sequences too, not the tweens inside them); with
  // `complete`, as Complete(true) does. Returns how many ended.
  int KillTweensOf(const TweenTarget& target, bool complete = false);
  int KillAll(bool complete = false);
  int activeCount() const;  // tweens and sequences playing or paused, not counting their insides

  Ease defaultEase() const { return ease; }
  void SetDefaultEase(Ease value) { ease = value; }

 private:
  // A new top-level tween of `seconds` (checked on behalf of `what`).
  detail::TweenState& Add(const char* what, float seconds);
  // A new top-level tween that changes `value`.
  Tween Make(const char* what, float seconds, std::unique_ptr<detail::TweenValue> value,
             TweenTarget target);
  void Tick();

  Loop& frameLoop;
  std::shared_ptr<detail::TweenStore> store;
  std::uint64_t tickHandler;  // the loop's handler id
  Ease ease = Ease::OutQuad;
};

}  // namespace engine
