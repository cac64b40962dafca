#include "engine/spline/road_mesh.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/math/matrix4x4.h"
#include "engine/scene/transform.h"
#include "engine/spline/road_frame.h"
#include "engine/spline/spline_path.h"

namespace engine {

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
  RoadMesh mesh;
  mesh.vertices.reserve(centres.size() * 2 + 2);
  const auto addAcross = [&](const Vector3& centre, const Vector3& tangent) {
    const Vector3 halfAcross = RoadNormal(tangent) * (widthMetres * 0.5f);
    mesh.vertices.push_back(worldToObject.MultiplyPoint3x4(centre - halfAcross));
    mesh.vertices.push_back(worldToObject.MultiplyPoint3x4(centre + halfAcross));
  };
  const std::vector<float>& distances = line.vertexDistances();
  std::size_t kept = 0;
  for (; kept < centres.size() && distances[kept] <= surfaceMetres; ++kept) addAcross(centres[kept], line.tangents()[kept]);
  // A surface ending between two vertices gets its own last edge there.
  if (kept < centres.size() && kept > 0 && distances[kept - 1] < surfaceMetres)
    addAcross(line.PointAtDistance(surfaceMetres), line.TangentAtDistance(surfaceMetres));
  const int segments = static_cast<int>(mesh.vertices.size() / 2) - 1;
  mesh.indices.reserve(static_cast<size_t>(segments > 0 ? segments : 0) * 6);
  for (int i = 0; i < segments; ++i) {
    const int left = 2 * i, right = 2 * i + 1, nextLeft = 2 * i + 2, nextRight = 2 * i + 3;
    mesh.indices.insert(mesh.indices.end(), {left, nextLeft, right, right, nextLeft, nextRight});
  }
  return mesh;
}

}  // namespace engine
