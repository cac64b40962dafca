#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace presentation {

// Poses a rider's visual parts from its animator every late frame: the whole rider and bike lean
// with "bend"; in the air the rider tucks, on a trick the rider and bike spin once round their
// up axis over trickSeconds; a win raises the arms; death throws the bike on its side and the
// rider off it. Poses ease into each other at easeRate whatever the frame rate. Sits on the
// upright visual, which it turns itself; each part's pose is its rest placement (taken when the
// component starts) turned by the pose's angles, so the template lays out the riding pose.
class RiderPose : public engine::Component {
 public:
  // The parts of one rider figure; any may be missing.
  struct Figure {
    engine::Ref<engine::GameObject> root, torso, leftArm, rightArm, leftLeg, rightLeg;
  };

  // The angles (degrees) a pose turns the parts by from their rest placements.
  struct Angles {
    float lean = 0;        // the rider and bike round their forward axis; positive leans right
    float spin = 0;        // the rider and bike round their up axis
    float torsoPitch = 0;  // forward
    float armPitch = 0;    // forward and up from the riding grip
    float armSpread = 0;   // away from the body
    float legPitch = 0;    // knees up
    float bikeRoll = 0;    // the bike onto its right side
    float figureRoll = 0;  // the figure off to the left
  };

  // Set on the template.
  engine::Ref<engine::Animator> animator;  // whose state and "bend" drive the pose
  engine::Ref<engine::GameObject> bike;
  std::vector<Figure> figures;
  float leanDegrees = 25;     // at a full bend
  float trickSeconds = 0.9f;  // one spin
  float easeRate = 12;        // per second: the share of the way covered in dt is 1 - e^(-easeRate dt)

  // The pose aimed at for `state` (an animator state's hash) with `bend` (-1..1) and the
  // seconds spent in that state.
  Angles Target(int state, float bend, float stateSeconds) const;
  const Angles& Shown() const { return shown; }

  void LateUpdate() override;

 protected:
  void Start() override;

 private:
  struct Rest {
    engine::Ref<engine::GameObject> part;
    engine::Quaternion rotation;
  };
  void Apply();
  static Rest RestOf(const engine::Ref<engine::GameObject>& part);
  static void Turn(const Rest& rest, const engine::Quaternion& turn);

  Rest self, bikeRest;
  struct FigureRest {
    Rest root, torso, leftArm, rightArm, leftLeg, rightLeg;
  };
  std::vector<FigureRest> figureRests;
  std::vector<bool> figureActive;  // by figure, as the last late frame found them
  Angles shown, lastApplied;
  bool applied = false;  // whether the parts have been posed yet
  bool started = false;
};

}  // namespace presentation
