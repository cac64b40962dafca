/*
 * Turns an animator's state into angles and the angles into rotations of the rider's parts. Start
 * records the rest rotations; each LateUpdate gets the aimed angles from Target, eases the shown
 * ones towards them and calls Apply if the change is large enough to matter. Apply builds every
 * rotation from the rest one, not from the last frame's, so turns do not pile up.
 */
#include "presentation/rider_pose.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/time.h"
#include "engine/math/mathf.h"
#include "engine/scene/transform.h"

namespace presentation {
namespace {

// The first four are state names, compared with the animator's current state; "bend" is a float
// parameter.
constexpr int kAir = engine::Animator::StringToHash("Air");
constexpr int kTrick = engine::Animator::StringToHash("Trick");
constexpr int kWin = engine::Animator::StringToHash("Win");
constexpr int kDead = engine::Animator::StringToHash("Dead");
constexpr int kBend = engine::Animator::StringToHash("bend");

// Closer than this (degrees) the parts are left as they are: a settled pose costs nothing.
constexpr float kStillDegrees = 1e-3f;

// The comparison is with the last applied pose, not the last frame's, so slow changes add up until
// they pass the threshold.
bool Moved(const RiderPose::Angles& a, const RiderPose::Angles& b) {
  const float pairs[][2] = {{a.lean, b.lean},         {a.spin, b.spin},           {a.torsoPitch, b.torsoPitch},
                            {a.armPitch, b.armPitch}, {a.armSpread, b.armSpread}, {a.legPitch, b.legPitch},
                            {a.bikeRoll, b.bikeRoll}, {a.figureRoll, b.figureRoll}};
  for (const auto& pair : pairs)
    if (std::abs(pair[0] - pair[1]) > kStillDegrees) return true;
  return false;
}

}  // namespace

// Angles a branch does not set stay 0, the rest placement. Any state not named here counts as
// riding and just leans.
RiderPose::Angles RiderPose::Target(int state, float bend, float stateSeconds) const {
  Angles target;
  const float lean = std::clamp(bend, -1.0f, 1.0f) * leanDegrees;
  if (state == kAir || state == kTrick) {
    // Half the riding lean: a bend of 0.5 at 25 degrees gives 12.5 on the ground and 6.25 here.
    target.lean = lean * 0.5f;
    target.torsoPitch = 20;
    target.legPitch = 30;
    if (state == kTrick && trickSeconds > 0) {
      // With trickSeconds 0.9, 0.225 s gives t = 0.25 and a spin of 56.25 degrees, and 0.45 s
      // gives 180. Past the end t stays 1, and 360 faces the same way as 0.
      const float t = std::clamp(stateSeconds / trickSeconds, 0.0f, 1.0f);
      target.spin = 360 * t * t * (3 - 2 * t);  // eased in and out
    }
  } else if (state == kWin) {
    target.torsoPitch = -25;
    target.armPitch = 100;
    target.armSpread = 25;
  } else if (state == kDead) {
    target.bikeRoll = 90;
    target.figureRoll = 85;
  } else {
    target.lean = lean;
  }
  return target;
}

RiderPose::Rest RiderPose::RestOf(const engine::Ref<engine::GameObject>& part) {
  // A missing part gets a placeholder rotation, which Turn never uses.
  return {part, part ? part->transform().localRotation() : engine::Quaternion::Identity()};
}

void RiderPose::Turn(const Rest& rest, const engine::Quaternion& turn) {
  // With the turn on the right, it goes round the part's own axes as they lie at rest.
  if (rest.part) rest.part->transform().SetLocalRotation(rest.rotation * turn);
}

void RiderPose::Start() {
  // Rests must be read before the first Apply, or a pose would become part of them.
  self = RestOf(engine::Ref<engine::GameObject>(gameObject()));
  bikeRest = RestOf(bike);
  figureRests.clear();
  for (const Figure& figure : figures)
    figureRests.push_back({RestOf(figure.root), RestOf(figure.torso), RestOf(figure.leftArm), RestOf(figure.rightArm),
                           RestOf(figure.leftLeg), RestOf(figure.rightLeg)});
  // All start as hidden, so the first late frame sees each active figure as newly shown.
  figureActive.assign(figureRests.size(), false);
  started = true;
}

void RiderPose::LateUpdate() {
  if (!started) return;
  engine::Animator* source = animator.Get();
  // Without an animator the aim is all zeros, and the parts ease back to rest.
  const Angles target = source != nullptr
                            ? Target(source->currentStateHash(), source->GetFloat(kBend), source->stateSeconds())
                            : Angles{};
  // At a rate of 12 a 0.02 s frame covers about 0.21 of the way, and two 0.01 s frames cover the
  // same. A negative rate counts as 0 and holds the eased angles.
  const float share = 1 - std::exp(-std::max(easeRate, 0.0f) * time().deltaTime());
  shown.lean = engine::Mathf::LerpUnclamped(shown.lean, target.lean, share);
  // A spin is the trick's own timing, not eased: it must end where it began, facing ahead.
  shown.spin = target.spin;
  shown.torsoPitch = engine::Mathf::LerpUnclamped(shown.torsoPitch, target.torsoPitch, share);
  shown.armPitch = engine::Mathf::LerpUnclamped(shown.armPitch, target.armPitch, share);
  shown.armSpread = engine::Mathf::LerpUnclamped(shown.armSpread, target.armSpread, share);
  shown.legPitch = engine::Mathf::LerpUnclamped(shown.legPitch, target.legPitch, share);
  shown.bikeRoll = engine::Mathf::LerpUnclamped(shown.bikeRoll, target.bikeRoll, share);
  shown.figureRoll = engine::Mathf::LerpUnclamped(shown.figureRoll, target.figureRoll, share);
  // A figure shown since the last pose (another skin) is posed at once.
  bool figureShown = false;
  for (std::size_t i = 0; i < figureRests.size(); ++i) {
    const bool active = figureRests[i].root.part && figureRests[i].root.part->activeInHierarchy();
    // Needs last frame's flag, so it comes before the line that overwrites it.
    figureShown = figureShown || (active && !figureActive[i]);
    figureActive[i] = active;
  }
  // A newly shown figure was skipped while hidden, so it needs posing even when no angle has
  // moved.
  if (!applied || figureShown || Moved(shown, lastApplied)) Apply();
}

void RiderPose::Apply() {
  using engine::Quaternion;
  using engine::Vector3;
  // The lean, then the spin round the leaned up (Euler angles turn round z, then x, then y).
  Turn(self, Quaternion::Euler(0, shown.spin, -shown.lean));
  Turn(bikeRest, Quaternion::AngleAxis(-shown.bikeRoll, Vector3::Forward()));
  const Quaternion figureRoll = Quaternion::AngleAxis(shown.figureRoll, Vector3::Forward());
  const Quaternion torso = Quaternion::AngleAxis(shown.torsoPitch, Vector3::Right());
  // An arm hangs down its own -y: turning it back round x swings it forward and up.
  const Quaternion leftArm = Quaternion::Euler(-shown.armPitch, 0, -shown.armSpread);
  // The same pitch as the left arm with the spread's sign reversed, so the arms open to opposite
  // sides.
  const Quaternion rightArm = Quaternion::Euler(-shown.armPitch, 0, shown.armSpread);
  const Quaternion legs = Quaternion::AngleAxis(-shown.legPitch, Vector3::Right());
  for (std::size_t i = 0; i < figureRests.size(); ++i) {
    if (!figureActive[i]) continue;  // a hidden figure is posed when it shows
    const FigureRest& figure = figureRests[i];
    Turn(figure.root, figureRoll);
    Turn(figure.torso, torso);
    Turn(figure.leftArm, leftArm);
    Turn(figure.rightArm, rightArm);
    Turn(figure.leftLeg, legs);
    Turn(figure.rightLeg, legs);
  }
  // Moved measures later frames against this copy.
  lastApplied = shown;
  applied = true;
}

}  // namespace presentation
