#pragma once

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

// The look of a scene's surroundings: the sky, the fog that melts far objects into its horizon,
// the sun and the particles. An environment sets its own; the defaults are a clear day.
struct SceneRenderSettings {
  Color skyTopColor{0.30f, 0.52f, 0.86f};
  Color skyHorizonColor{0.80f, 0.88f, 0.96f};  // also the fog's colour
  float fogStartMetres = 80;   // distance from the camera where the fog begins
  float fogEndMetres = 600;    // where nothing but fog is left
  Vector3 lightDirection{-0.35f, -0.8f, 0.5f};  // where the sunlight travels, any length
  Color lightColor{1.0f, 0.96f, 0.88f};
  Color ambientColor{0.42f, 0.45f, 0.52f};  // what a face turned away from the sun still gets

  // Particle effects carry only their particles' ages: each particle flies out from its effect at
  // this speed, grows and fades over its life.
  Color particleColor{0.86f, 0.82f, 0.74f, 0.8f};
  float particleSizeMetres = 0.35f;          // edge of a new particle's quad
  float particleGrowthPerSecond = 0.8f;      // metres of edge added per second of age
  float particleSpeedMetresPerSecond = 1.5f;
};

}  // namespace engine
