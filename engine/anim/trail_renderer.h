#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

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
  Gradient& colorGradient() { return colors; }  // to change it in place
  void SetColorGradient(Gradient gradient) { colors = std::move(gradient); }

  void Clear();  // removes every point
  // Oldest first, valid until the next LateUpdate or Clear.
  std::span<const Point> points() const { return std::span<const Point>(trail).subspan(expired); }

  void LateUpdate() override;

 private:
  bool emit = true;
  float lifetime = 5;
  float widthMetres = 1;
  float spacing = 0.1f;
  Gradient colors;
  // The points, after `expired` ones that have left: those are dropped together once they are
  // half of the store, so a steady trail settles into a store of steady size.
  std::vector<Point> trail;
  std::size_t expired = 0;
};

}  // namespace engine
