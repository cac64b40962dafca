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

namespace {

// A place on the path where the strip may have a row: its centre, heading and distance along.
struct RowPlace {
  Vector3 centre, tangent;
  float distance;
};

// The path's places up to `surfaceMetres`, with a last one where a surface ends between two vertices.
std::vector<RowPlace> PlacesUpTo(const PathPolyline& line, float surfaceMetres) {
  const std::vector<Vector3>& centres = line.vertices();
  const std::vector<float>& distances = line.vertexDistances();
  std::vector<RowPlace> places;
  places.reserve(centres.size() + 1);
  std::size_t kept = 0;
  for (; kept < centres.size() && distances[kept] <= surfaceMetres; ++kept)
    places.push_back({centres[kept], line.tangents()[kept], distances[kept]});
  if (kept < centres.size() && kept > 0 && distances[kept - 1] < surfaceMetres)
    places.push_back({line.PointAtDistance(surfaceMetres), line.TangentAtDistance(surfaceMetres), surfaceMetres});
  return places;
}

// Whether a row at `place` lies within kRoadMeshTolerance of the strip between rows `from` and
// `to`: its centre and both edges, each against the line between the same points of those rows.
bool CloseToSpan(const RowPlace& from, const RowPlace& place, const RowPlace& to, float halfWidth) {
  const float span = to.distance - from.distance;
  const float t = span > 0 ? (place.distance - from.distance) / span : 0;
  for (const float side : {-halfWidth, 0.0f, halfWidth}) {
    const Vector3 a = from.centre + RoadNormal(from.tangent) * side;
    const Vector3 b = to.centre + RoadNormal(to.tangent) * side;
    const Vector3 p = place.centre + RoadNormal(place.tangent) * side;
    if (Vector3::Distance(p, Vector3::Lerp(a, b, t)) > kRoadMeshTolerance) return false;
  }
  return true;
}

// The places that keep a row: the first, the last, and between them as few as keep rows at most
// kRoadMeshCell apart along the path with every skipped place close to the strip. A ray's walk
// through the collider's tree grows with its triangle count, and the path's vertices are far
// denser than a flat stretch of road needs.
std::vector<RowPlace> RowsOf(const std::vector<RowPlace>& places, float halfWidth) {
  constexpr std::size_t kMostSkipped = 32;  // bounds the checks per row on a very dense path
  std::vector<RowPlace> rows;
  if (places.empty()) return rows;
  rows.push_back(places.front());
  std::size_t last = 0;
  while (last + 1 < places.size()) {
    std::size_t next = last + 1;
    for (std::size_t candidate = last + 2; candidate < places.size() && candidate - last <= kMostSkipped + 1;
         ++candidate) {
      if (places[candidate].distance - places[last].distance > kRoadMeshCell * 1.0001f) break;
      bool close = true;
      for (std::size_t skipped = last + 1; close && skipped < candidate; ++skipped)
        close = CloseToSpan(places[last], places[skipped], places[candidate], halfWidth);
      if (!close) break;
      next = candidate;
    }
    rows.push_back(places[next]);
    last = next;
  }
  return rows;
}

}  // namespace

RoadMesh BuildRoadMesh(const SplinePath& path, float widthMetres, float surfaceMetres) {
  if (!(widthMetres > 0) || !std::isfinite(widthMetres))
    throw std::invalid_argument("BuildRoadMesh expects a road width above 0 metres, got " +
                                std::to_string(widthMetres));
  // The width and the road frame are the world's; the vertices go back into the object's frame.
  const Matrix4x4 worldToObject = path.transform().worldToLocalMatrix();
  const int columns = RoadMeshColumns(widthMetres);
  const std::vector<RowPlace> rows = RowsOf(PlacesUpTo(path.polyline(), surfaceMetres), widthMetres / 2);
  RoadMesh mesh;
  mesh.vertices.reserve(rows.size() * static_cast<std::size_t>(columns + 1));
  for (const RowPlace& row : rows) {
    const Vector3 across = RoadNormal(row.tangent) * widthMetres;
    for (int c = 0; c <= columns; ++c)
      mesh.vertices.push_back(
          worldToObject.MultiplyPoint3x4(row.centre + across * (static_cast<float>(c) / columns - 0.5f)));
  }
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

RoadMesh OneCellAcross(const RoadMesh& surface, float widthMetres) {
  if (!(widthMetres > 0) || !std::isfinite(widthMetres)) return {};
  const std::size_t stride = static_cast<std::size_t>(RoadMeshColumns(widthMetres)) + 1;
  if (surface.vertices.size() % stride != 0) return {};
  RoadMesh mesh;
  const std::size_t rows = surface.vertices.size() / stride;
  mesh.vertices.reserve(rows * 2);
  for (std::size_t row = 0; row < rows; ++row) {
    mesh.vertices.push_back(surface.vertices[row * stride]);
    mesh.vertices.push_back(surface.vertices[row * stride + stride - 1]);
  }
  mesh.indices.reserve(rows > 1 ? (rows - 1) * 6 : 0);
  for (int left = 0; left + 3 < static_cast<int>(mesh.vertices.size()); left += 2)
    mesh.indices.insert(mesh.indices.end(), {left, left + 2, left + 1, left + 1, left + 2, left + 3});
  return mesh;
}

}  // namespace engine
