#pragma once

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace race {

// One box of a stack: held in place until its stack sets it loose.
class Box : public engine::Component {
 public:
  int withAllLayer = 8;  // the layer a loose box falls on, colliding with everything
  engine::Ref<engine::Rigidbody> rb;

  // Onto withAllLayer, and a dynamic body.
  void SetLoose();
};

}  // namespace race
