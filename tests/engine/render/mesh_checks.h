#pragma once

#include <cmath>
#include <cstddef>
#include <string>

#include "engine/math/vector3.h"
#include "engine/render/mesh_data.h"

namespace engine::testing {

// What is wrong with a flat-shaded mesh as the renderer takes it, "" when nothing: one normal per
// position, unit normals, whole triangles, indices in range, a triangle's corners sharing their
// normal, and each triangle wound clockwise seen from the side its normal points to (so
// Cross(b - a, c - a) points that way too).
inline std::string MeshFaults(const MeshData& mesh) {
  if (mesh.normals.size() != mesh.positions.size()) return "normals and positions differ in count";
  if (mesh.indices.size() % 3 != 0) return "indices are not whole triangles";
  for (const Vector3& n : mesh.normals)
    if (std::abs(n.Magnitude() - 1) > 1e-4f) return "a normal is not of unit length";
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const auto a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    if (a >= mesh.positions.size() || b >= mesh.positions.size() || c >= mesh.positions.size())
      return "an index is past the positions";
    if (!(mesh.normals[a] == mesh.normals[b]) || !(mesh.normals[a] == mesh.normals[c]))
      return "triangle " + std::to_string(t / 3) + " is not flat-shaded";
    const Vector3 cross = Vector3::Cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    if (!(Vector3::Dot(cross, mesh.normals[a]) > 0)) return "triangle " + std::to_string(t / 3) + " is wound against its normal";
  }
  return "";
}

// The triangles' area vectors (each its area along its normal) added up: zero for a closed surface.
inline Vector3 AreaVectorSum(const MeshData& mesh) {
  Vector3 sum = Vector3::Zero();
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const Vector3& a = mesh.positions[mesh.indices[t]];
    const float area = Vector3::Cross(mesh.positions[mesh.indices[t + 1]] - a, mesh.positions[mesh.indices[t + 2]] - a).Magnitude() / 2;
    sum += mesh.normals[mesh.indices[t]] * area;
  }
  return sum;
}

// The volume a closed surface with outward normals encloses (the divergence theorem, taken from
// its first vertex so that far from the origin it keeps its digits); negative when its normals
// point in.
inline float EnclosedVolume(const MeshData& mesh) {
  if (mesh.positions.empty()) return 0;
  float volume = 0;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const Vector3 a = mesh.positions[mesh.indices[t]] - mesh.positions[0];
    const Vector3 b = mesh.positions[mesh.indices[t + 1]] - mesh.positions[0];
    const Vector3 c = mesh.positions[mesh.indices[t + 2]] - mesh.positions[0];
    volume += Vector3::Dot(a, Vector3::Cross(b - a, c - a)) / 6;
  }
  return volume;
}

}  // namespace engine::testing
