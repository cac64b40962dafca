#pragma once

#include <deque>
#include <utility>

#include "engine/anim/gradient.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace engine {

// What a trail renderer draws from: while emitting, the object's world position is recorded, in
// LateUpdate, whenever it has moved minVertexDistance() from the last point; a point leaves the
// trail trailSeconds() of game time after it was recorded. The renderer draws the points as a strip
// of width() metres coloured by colorGradient() from the newest point (0) to the oldest (1). It is
// drawn while the component is active and enabled. Setters clamp negative numbers to 0.
class TrailRenderer : public Component {
 public:
  struct Point {
    Vector3 position;        // world, metres
    double recordedSeconds;  // game time
  };

  bool emitting() const { return emit; }
  void SetEmitting(bool value) { emit = value; }
  float trailSeconds() const { return lifetime; }  // how long a point stays
  void SetTrailSeconds(float seconds);
  float width() const { return widthMetres; }
  void SetWidth(float metres);
  float minVertexDistance() const { return spacing; }  // metres
  void SetMinVertexDistance(float metres);
  const Gradient& colorGradient() const { return colors; }
  void SetColorGradient(Gradient gradient) { colors = std::move(gradient); }

  void Clear() { trail.clear(); }                            // removes every point
  const std::deque<Point>& points() const { return trail; }  // oldest first

  void LateUpdate() override;

 private:
  bool emit = true;
  float lifetime = 5;
  float widthMetres = 1;
  float spacing = 0.1f;
  Gradient colors;
  std::deque<Point> trail;
};

}  // namespace engine
