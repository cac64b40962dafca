#include "engine/spline/road_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/math/matrix4x4.h"
#include "engine/scene/transform.h"
#include "engine/spline/road_frame.h"
#include "engine/spline/spline_path.h"

namespace engine {

int RoadMeshColumns(float widthMetres) {
  constexpr float kMostColumns = 256;  // a road wider than 512 m gets wider cells, not more of them
  return static_cast<int>(std::clamp(std::ceil(widthMetres / kRoadMeshCell), 1.0f, kMostColumns));
}

RoadMesh BuildRoadMesh(const SplinePath& path, float widthMetres) {
  return BuildRoadMesh(path, widthMetres, std::numeric_limits<float>::infinity());
}

RoadMesh BuildRoadMesh(const SplinePath& path, float widthMetres, float surfaceMetres) {
  if (!(widthMetres > 0) || !std::isfinite(widthMetres))
    throw std::invalid_argument("BuildRoadMesh expects a road width above 0 metres, got " +
                                std::to_string(widthMetres));
  // The width and the road frame are the world's; the vertices go back into the object's frame.
  const PathPolyline& line = path.polyline();
  const std::vector<Vector3>& centres = line.vertices();
  const Matrix4x4 worldToObject = path.transform().worldToLocalMatrix();
  const int columns = RoadMeshColumns(widthMetres);
  RoadMesh mesh;
  mesh.vertices.reserve((centres.size() + 1) * static_cast<std::size_t>(columns + 1));
  const auto addRow = [&](const Vector3& centre, const Vector3& tangent) {
    const Vector3 across = RoadNormal(tangent) * widthMetres;
    for (int c = 0; c <= columns; ++c)
      mesh.vertices.push_back(worldToObject.MultiplyPoint3x4(centre + across * (static_cast<float>(c) / columns - 0.5f)));
  };
  const std::vector<float>& distances = line.vertexDistances();
  std::size_t kept = 0;
  for (; kept < centres.size() && distances[kept] <= surfaceMetres; ++kept) addRow(centres[kept], line.tangents()[kept]);
  // A surface ending between two vertices gets its own last row there.
  if (kept < centres.size() && kept > 0 && distances[kept - 1] < surfaceMetres)
    addRow(line.PointAtDistance(surfaceMetres), line.TangentAtDistance(surfaceMetres));
  const int stride = columns + 1;
  const int segments = static_cast<int>(mesh.vertices.size()) / stride - 1;
  mesh.indices.reserve(static_cast<size_t>(segments > 0 ? segments : 0) * static_cast<size_t>(columns) * 6);
  for (int i = 0; i < segments; ++i)
    for (int c = 0; c < columns; ++c) {
      const int left = i * stride + c, right = left + 1, nextLeft = left + stride, nextRight = nextLeft + 1;
      mesh.indices.insert(mesh.indices.end(), {left, nextLeft, right, right, nextLeft, nextRight});
    }
  return mesh;
}

}  // namespace engine
