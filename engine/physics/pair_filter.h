#pragma once

// Which pairs of Bullet objects the physics world lets Bullet compute.
// Internal to the physics library: only its .cpp files include this header, since no engine
// header may name a Bullet type.

#include <btBulletDynamicsCommon.h>

#include "engine/physics/layer_collision_matrix.h"

namespace engine::detail {

// Keeps the pairs the rules rule out out of the broadphase, so Bullet never computes them.
struct PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const LayerCollisionMatrix& matrix) : matrix(matrix) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

  const LayerCollisionMatrix& matrix;
};

}  // namespace engine::detail
