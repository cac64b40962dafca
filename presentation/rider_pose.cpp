#include "presentation/rider_pose.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/time.h"
#include "engine/scene/transform.h"

namespace presentation {
namespace {

constexpr int kAir = engine::Animator::StringToHash("Air");
constexpr int kTrick = engine::Animator::StringToHash("Trick");
constexpr int kWin = engine::Animator::StringToHash("Win");
constexpr int kDead = engine::Animator::StringToHash("Dead");
constexpr int kBend = engine::Animator::StringToHash("bend");

float Ease(float from, float to, float share) { return from + (to - from) * share; }

}  // namespace

RiderPose::Angles RiderPose::Target(int state, float bend, float stateSeconds) const {
  Angles target;
  const float lean = std::clamp(bend, -1.0f, 1.0f) * leanDegrees;
  if (state == kAir || state == kTrick) {
    target.lean = lean * 0.5f;
    target.torsoPitch = 20;
    target.legPitch = 30;
    if (state == kTrick && trickSeconds > 0) {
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
  return {part, part ? part->transform().localRotation() : engine::Quaternion::Identity()};
}

void RiderPose::Turn(const Rest& rest, const engine::Vector3& degrees) {
  if (rest.part) rest.part->transform().SetLocalRotation(rest.rotation * engine::Quaternion::Euler(degrees));
}

void RiderPose::Start() {
  self = RestOf(engine::Ref<engine::GameObject>(gameObject()));
  bikeRest = RestOf(bike);
  figureRests.clear();
  for (const Figure& figure : figures)
    figureRests.push_back({RestOf(figure.root), RestOf(figure.torso), RestOf(figure.leftArm), RestOf(figure.rightArm),
                           RestOf(figure.leftLeg), RestOf(figure.rightLeg)});
  started = true;
}

void RiderPose::LateUpdate() {
  if (!started) return;
  engine::Animator* source = animator.Get();
  const Angles target = source != nullptr
                            ? Target(source->currentStateHash(), source->GetFloat(kBend), source->stateSeconds())
                            : Angles{};
  const float share = 1 - std::exp(-std::max(easeRate, 0.0f) * time().deltaTime());
  shown.lean = Ease(shown.lean, target.lean, share);
  // A spin is the trick's own timing, not eased: it must end where it began, facing ahead.
  shown.spin = target.spin;
  shown.torsoPitch = Ease(shown.torsoPitch, target.torsoPitch, share);
  shown.armPitch = Ease(shown.armPitch, target.armPitch, share);
  shown.armSpread = Ease(shown.armSpread, target.armSpread, share);
  shown.legPitch = Ease(shown.legPitch, target.legPitch, share);
  shown.bikeRoll = Ease(shown.bikeRoll, target.bikeRoll, share);
  shown.figureRoll = Ease(shown.figureRoll, target.figureRoll, share);
  Apply();
}

void RiderPose::Apply() {
  // Euler angles turn round z, then x, then y: the lean, then the spin round the leaned up.
  Turn(self, {0, shown.spin, -shown.lean});
  Turn(bikeRest, {0, 0, -shown.bikeRoll});
  for (const FigureRest& figure : figureRests) {
    Turn(figure.root, {0, 0, shown.figureRoll});
    Turn(figure.torso, {shown.torsoPitch, 0, 0});
    // An arm hangs down its own -y: turning it back round x swings it forward and up.
    Turn(figure.leftArm, {-shown.armPitch, 0, -shown.armSpread});
    Turn(figure.rightArm, {-shown.armPitch, 0, shown.armSpread});
    Turn(figure.leftLeg, {-shown.legPitch, 0, 0});
    Turn(figure.rightLeg, {-shown.legPitch, 0, 0});
  }
}

}  // namespace presentation
