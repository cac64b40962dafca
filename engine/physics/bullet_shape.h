#pragma once

// Colliders turned into Bullet shapes.
// Internal to the physics library: only its .cpp files include this header, since no engine
// header may name a Bullet type.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/math/vector3.h"
#include "engine/physics/mesh_cells.h"

namespace engine {

class Collider;

namespace detail {

// A collider's Bullet shape, with the mesh data it reads in place.
struct BulletShape {
  std::vector<Vector3> vertices;
  std::vector<std::int32_t> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<MeshCells> cells;  // a mesh's, made at the first short ray onto it
  bool cellsTried = false;
};

// Sizes are scaled by the object's world scale as it is now.
BulletShape BuildShape(const Collider& collider);

}  // namespace detail
}  // namespace engine
