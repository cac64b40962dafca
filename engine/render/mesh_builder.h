#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh_data.h"

namespace engine {

// Where a primitive sits in the mesh being built: scaled, then turned, then moved.
struct PrimitivePlacement {
  Vector3 position = Vector3::Zero();
  Vector3 eulerDegrees = Vector3::Zero();
  Vector3 scale = Vector3::One();
};

// Appends flat-shaded primitives to one mesh: every face gets its own vertices and its own
// normal, wound clockwise seen from outside. Faces are oriented from the placed geometry itself,
// so a mirroring or uneven scale in a placement still leaves every normal pointing out. Sizes are
// metres; round shapes are prisms of `sides` faces (at least 3), their first corner on +x.
class MeshBuilder {
 public:
  // A box of `size`, centred on the placement's origin.
  MeshBuilder& Box(const Vector3& size, const PrimitivePlacement& at = {});
  // A prism round the y axis, `height` tall and centred on the origin: a cylinder of `sides` faces.
  MeshBuilder& Cylinder(int sides, float radius, float height, const PrimitivePlacement& at = {});
  // The same with a top radius of its own; a top radius of 0 makes a cone (or a pyramid).
  MeshBuilder& Frustum(int sides, float bottomRadius, float topRadius, float height, const PrimitivePlacement& at = {});
  // A ramp in the box of `size` centred on the origin: flat at its front (-z) edge, rising to
  // its full height at the back (+z).
  MeshBuilder& Wedge(const Vector3& size, const PrimitivePlacement& at = {});
  // A bent bar: the part of a flat ring in the xy plane between `fromDegrees` and `toDegrees`
  // (0 on +x, 90 on +y), between two radii, `depth` thick along z and centred on it, in `segments`
  // straight pieces. A full turn makes a closed ring; any less gets end faces.
  MeshBuilder& Arch(int segments, float innerRadius, float outerRadius, float depth, float fromDegrees,
                    float toDegrees, const PrimitivePlacement& at = {});
  // A ball of `segments` faces round the y axis and `rings` bands from pole to pole (at least 2).
  MeshBuilder& Sphere(int segments, int rings, float radius, const PrimitivePlacement& at = {});
  // A one-sided rectangle of `width` (x) by `length` (z) in the xz plane, centred, facing +y.
  MeshBuilder& Quad(float width, float length, const PrimitivePlacement& at = {});
  // One flat convex face through `corners` (in order round it, either way), facing `front`.
  MeshBuilder& Polygon(std::initializer_list<Vector3> corners, const Vector3& front, const PrimitivePlacement& at = {});
  // Triangles as a collider takes them (three indices per triangle, each wound so that
  // Cross(b - a, c - a) points to its front), each given its own vertices and normal. Throws
  // std::invalid_argument for an index outside `positions` or a count that is not whole
  // triangles.
  MeshBuilder& Triangles(const std::vector<Vector3>& positions, const std::vector<std::int32_t>& indices);

  const MeshData& mesh() const { return data; }
  // The mesh built so far; the builder starts empty again.
  MeshData Take();

 private:
  void Face(const Vector3* corners, int count, const Vector3& outward, const PrimitivePlacement& at);
  void PlacedFace(const Vector3* corners, int count, const Vector3& outward);

  MeshData data;
};

}  // namespace engine
