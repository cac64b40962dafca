/*
 * Builds a Bullet shape from a collider's kind, its sizes and the world scale at the moment of the
 * call. Mesh data is copied and scaled into the result, which must outlive any use of the shape
 * because Bullet reads it in place. The collider's centre is not applied here.
 */
#include "engine/physics/bullet_shape.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_conversions.h"
#include "engine/physics/colliders.h"
#include "engine/scene/transform.h"

namespace engine::detail {
namespace {

static_assert(sizeof(btScalar) == sizeof(float) && sizeof(Vector3) == 3 * sizeof(float),
              "mesh vertices are handed to Bullet in place");

std::unique_ptr<btCollisionShape> CapsuleShape(const CapsuleCollider& capsule, const Vector3& scale) {
  const float along[] = {scale.x, scale.y, scale.z};
  const int axis = static_cast<int>(capsule.direction());
  // The cross-section stays round, so the larger of the two scales across the axis wins; for Y (1)
  // those are z and x.
  const float across = std::max(along[(axis + 1) % 3], along[(axis + 2) % 3]);
  const float radius = capsule.radius() * across;
  // Bullet wants the length without the caps: height 2 and radius 0.5 at scale 1 leave 1. Where
  // the caps use up the whole height it becomes 0, a ball.
  const float middle = std::max(capsule.height() * along[axis] - 2 * radius, 0.0f);  // the cylinder
  switch (capsule.direction()) {
    case CapsuleAxis::X: return std::make_unique<btCapsuleShapeX>(radius, middle);
    case CapsuleAxis::Y: return std::make_unique<btCapsuleShape>(radius, middle);
    case CapsuleAxis::Z: return std::make_unique<btCapsuleShapeZ>(radius, middle);
  }
  return nullptr;
}

void MeshShape(const MeshCollider& mesh, const Vector3& scale, BulletShape& built) {
  // Without triangles there may be no vertices either, and front() below needs at least one.
  if (mesh.triangleCount() == 0) {
    built.shape = std::make_unique<btEmptyShape>();
    return;
  }
  for (const Vector3& vertex : mesh.vertices()) built.vertices.push_back(Vector3::Scale(vertex, scale));
  built.indices = mesh.indices();
  // Takes raw pointers into both vectors, so they must be complete by now and not grow later.
  // Moving the BulletShape keeps their buffers, and so the pointers, valid.
  built.mesh = std::make_unique<btTriangleIndexVertexArray>(
      mesh.triangleCount(), built.indices.data(), static_cast<int>(3 * sizeof(std::int32_t)),
      static_cast<int>(built.vertices.size()), &built.vertices.front().x, static_cast<int>(sizeof(Vector3)));
  built.shape = std::make_unique<btBvhTriangleMeshShape>(built.mesh.get(), true);
}

}  // namespace

BulletShape BuildShape(const Collider& collider) {
  const Vector3 lossy = collider.transform().lossyScale();
  const Vector3 scale{std::abs(lossy.x), std::abs(lossy.y), std::abs(lossy.z)};
  BulletShape built;
  switch (collider.kind()) {
    case ColliderKind::Box:
      built.shape = std::make_unique<btBoxShape>(
          ToBullet(Vector3::Scale(static_cast<const BoxCollider&>(collider).size(), scale) * 0.5f));
      break;
    case ColliderKind::Sphere:
      // A ball cannot be stretched: radius 0.5 under scale (1, 3, 2) becomes 1.5.
      built.shape = std::make_unique<btSphereShape>(static_cast<const SphereCollider&>(collider).radius() *
                                                    std::max({scale.x, scale.y, scale.z}));
      break;
    case ColliderKind::Capsule:
      built.shape = CapsuleShape(static_cast<const CapsuleCollider&>(collider), scale);
      break;
    case ColliderKind::Mesh:
      MeshShape(static_cast<const MeshCollider&>(collider), scale, built);
      break;
  }
  return built;
}

}  // namespace engine::detail
