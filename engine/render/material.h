#pragma once

#include <string>

#include "engine/math/color.h"

namespace engine {

// How a surface looks to the renderer: its base colour and the light it gives off itself.
// A plain value: copying makes an independent material, so one object can be recoloured
// without touching the others that shared the original.
struct Material {
  std::string name;
  Color color = Color::White();
  Color emissionColor = Color::Black();  // black: the surface gives off no light
};

}  // namespace engine
