#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

// A box of `size` (metres, full edge lengths) around the centre.
class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(ColliderKind::Box) {}
  const Vector3& size() const { return extent; }
  void SetSize(const Vector3& metres);  // every edge >= 0, else std::invalid_argument

 private:
  Vector3 extent = Vector3::One();
};

// A ball of `radius` metres around the centre.
class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(ColliderKind::Sphere) {}
  float radius() const { return ballRadius; }
  void SetRadius(float metres);  // >= 0, else std::invalid_argument

 private:
  float ballRadius = 0.5f;
};

enum class CapsuleAxis { X, Y, Z };  // the object's own axis the capsule lies along

// Two half-balls joined by a cylinder; `height` (metres) is its whole length, caps included,
// and never less than twice the radius.
class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(ColliderKind::Capsule) {}
  float radius() const { return capsuleRadius; }
  float height() const { return capsuleHeight; }
  CapsuleAxis direction() const { return axis; }
  void SetRadius(float metres);  // >= 0, else std::invalid_argument
  void SetHeight(float metres);  // >= 0, else std::invalid_argument
  void SetDirection(CapsuleAxis value);

 private:
  float capsuleRadius = 0.5f;
  float capsuleHeight = 2;
  CapsuleAxis axis = CapsuleAxis::Y;
};

// Triangles given by code (a road surface): vertices in the object's own frame, metres, and
// three indices per triangle. Rays hit either face.
class MeshCollider final : public Collider {
 public:
  MeshCollider() : Collider(ColliderKind::Mesh) {}
  const std::vector<Vector3>& vertices() const { return points; }
  const std::vector<std::int32_t>& indices() const { return triangles; }
  // Indices must come in threes and name existing vertices, else std::invalid_argument.
  void SetMesh(std::vector<Vector3> vertices, std::vector<std::int32_t> indices);
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

 private:
  std::vector<Vector3> points;
  std::vector<std::int32_t> triangles;
};

}  // namespace engine
