#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/render/mesh_data.h"

// Meshes for the renderer's tests and benchmarks, built as the content builds its own:
// flat-shaded, each face its own vertices, wound clockwise seen from the front.
namespace engine::testing_support {

// A flat-shaded cube of `size` metres around its origin: each face its own four vertices, wound
// clockwise seen from outside.
inline std::shared_ptr<MeshData> Cube(float size = 1) {
  auto mesh = std::make_shared<MeshData>();
  const Vector3 normals[] = {Vector3::Right(), Vector3::Left(), Vector3::Up(),
                             Vector3::Down(), Vector3::Forward(), Vector3::Back()};
  for (const Vector3& n : normals) {
    // Seen from outside the viewer looks along -n; with `up` as its up its right is up x (-n).
    const Vector3 up = std::abs(n.y) > 0.5f ? Vector3::Forward() : Vector3::Up();
    const Vector3 right = Vector3::Cross(up, -n);
    const auto base = static_cast<std::uint32_t>(mesh->positions.size());
    for (const Vector3& corner : {-right + up, right + up, right - up, -right - up}) {  // clockwise
      mesh->positions.push_back((n + corner) * (size * 0.5f));
      mesh->normals.push_back(n);
    }
    mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return mesh;
}

// A flat road of `columns` x `rows` square cells of `cellMetres`, across x and along z, facing up:
// 2 triangles a cell.
inline std::shared_ptr<MeshData> Road(int columns, int rows, float cellMetres) {
  auto mesh = std::make_shared<MeshData>();
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const float x = (static_cast<float>(column) - static_cast<float>(columns) * 0.5f) * cellMetres;
      const float z = static_cast<float>(row) * cellMetres;
      const auto base = static_cast<std::uint32_t>(mesh->positions.size());
      // Seen from above (x right, z up the screen): clockwise.
      for (const Vector3& corner : {Vector3{x, 0, z + cellMetres}, Vector3{x + cellMetres, 0, z + cellMetres},
                                    Vector3{x + cellMetres, 0, z}, Vector3{x, 0, z}}) {
        mesh->positions.push_back(corner);
        mesh->normals.push_back(Vector3::Up());
      }
      mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  return mesh;
}

}  // namespace engine::testing_support
