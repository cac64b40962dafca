#pragma once

#include "engine/scene/component.h"

namespace levels {

// One road of an area instance, beside the engine::SplinePath that carries its centre line.
class AreaRoad : public engine::Component {
 public:
  explicit AreaRoad(float width) : roadWidth(width) {}

  float width() const { return roadWidth; }  // metres, across the road

 private:
  float roadWidth;
};

}  // namespace levels
