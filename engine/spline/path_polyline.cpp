#include "engine/spline/path_polyline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/matrix4x4.h"
#include "engine/spline/catmull_rom.h"

namespace engine {
namespace {

constexpr int kSegmentsPerChunk = 16;
// The curve is sampled this much finer than the vertex spacing before it is measured.
constexpr float kSamplesPerVertex = 8;

// Points at `count` + 1 even distances along the polyline `samples`, from its start to its end.
std::vector<Vector3> EvenlySpaced(const std::vector<Vector3>& samples, float total, int count) {
  std::vector<Vector3> even{samples.front()};
  size_t sample = 0;
  float sampleStart = 0;  // distance along the samples to `sample`
  for (int i = 1; i < count; ++i) {
    const float wanted = total * static_cast<float>(i) / static_cast<float>(count);
    float piece = Vector3::Distance(samples[sample], samples[sample + 1]);
    while (sampleStart + piece < wanted && sample + 2 < samples.size()) {
      sampleStart += piece;
      ++sample;
      piece = Vector3::Distance(samples[sample], samples[sample + 1]);
    }
    const float share = piece > 0 ? Mathf::Clamp01((wanted - sampleStart) / piece) : 0.0f;
    even.push_back(Vector3::LerpUnclamped(samples[sample], samples[sample + 1], share));
  }
  even.push_back(samples.back());
  return even;
}

// Central differences inside, one-sided at the ends: on evenly spaced points of a circle the
// central difference is the exact tangent.
std::vector<Vector3> TangentsOf(const std::vector<Vector3>& vertices) {
  const size_t last = vertices.size() - 1;
  std::vector<Vector3> tangents(vertices.size());
  for (size_t i = 0; i <= last; ++i)
    tangents[i] = (vertices[std::min(i + 1, last)] - vertices[i == 0 ? 0 : i - 1]).Normalized();
  return tangents;
}

}  // namespace

PathPolyline::PathPolyline() : PathPolyline({Vector3::Zero()}, {Vector3::Forward()}) {}

PathPolyline::PathPolyline(std::vector<Vector3> vertices, std::vector<Vector3> tangents)
    : points(std::move(vertices)), headings(std::move(tangents)) {
  distances.reserve(points.size());
  distances.push_back(0);
  for (size_t i = 1; i < points.size(); ++i)
    distances.push_back(distances.back() + Vector3::Distance(points[i - 1], points[i]));

  const int segments = static_cast<int>(points.size()) - 1;
  for (int first = 0; first < segments; first += kSegmentsPerChunk) {
    const int end = std::min(first + kSegmentsPerChunk, segments);
    Vector3 low = points[first], high = points[first];
    for (int i = first; i <= end; ++i) {
      low = Vector3::Min(low, points[i]);
      high = Vector3::Max(high, points[i]);
    }
    const Vector3 centre = (low + high) * 0.5f;
    float radius = 0;
    for (int i = first; i <= end; ++i) radius = std::max(radius, Vector3::Distance(centre, points[i]));
    chunks.push_back({centre, radius, first, end});
  }
}

PathPolyline PathPolyline::FromCurve(std::span<const Vector3> controlPoints, float vertexSpacing) {
  const std::vector<Vector3> samples = SampleCatmullRom(controlPoints, vertexSpacing / kSamplesPerVertex);
  float total = 0;
  for (size_t i = 1; i < samples.size(); ++i) total += Vector3::Distance(samples[i - 1], samples[i]);
  const int count = std::max(1, static_cast<int>(std::ceil(total / vertexSpacing)));
  std::vector<Vector3> vertices = EvenlySpaced(samples, total, count);
  std::vector<Vector3> tangents = TangentsOf(vertices);
  return PathPolyline(std::move(vertices), std::move(tangents));
}

PathPolyline PathPolyline::Transformed(const Matrix4x4& matrix) const {
  std::vector<Vector3> vertices, tangents;
  vertices.reserve(points.size());
  tangents.reserve(points.size());
  for (const Vector3& point : points) vertices.push_back(matrix.MultiplyPoint3x4(point));
  for (const Vector3& heading : headings) tangents.push_back(matrix.MultiplyVector(heading).Normalized());
  return PathPolyline(std::move(vertices), std::move(tangents));
}

PathPolyline::Location PathPolyline::Locate(float metres) const {
  if (points.size() < 2 || !(metres > 0)) return {0, 0};  // also NaN
  if (metres >= length()) return {static_cast<int>(points.size()) - 2, 1};
  const auto after = std::upper_bound(distances.begin(), distances.end(), metres);
  const int segment = static_cast<int>(after - distances.begin()) - 1;
  const float span = distances[segment + 1] - distances[segment];
  return {segment, span > 0 ? (metres - distances[segment]) / span : 0.0f};
}

Vector3 PathPolyline::PointAtDistance(float metres) const {
  const Location at = Locate(metres);
  if (points.size() < 2) return points[0];
  return Vector3::LerpUnclamped(points[at.segment], points[at.segment + 1], at.fraction);
}

Vector3 PathPolyline::TangentAtDistance(float metres) const {
  const Location at = Locate(metres);
  if (points.size() < 2) return headings[0];
  return Vector3::LerpUnclamped(headings[at.segment], headings[at.segment + 1], at.fraction).Normalized();
}

void PathPolyline::SearchChunk(int chunk, const Vector3& point, Candidate& best) const {
  for (int i = chunks[chunk].firstSegment; i < chunks[chunk].endSegment; ++i) {
    const Vector3 start = points[i];
    const Vector3 along = points[i + 1] - start;
    const float sqrLength = along.SqrMagnitude();
    const float share =
        sqrLength > 0 ? Mathf::Clamp01(Vector3::Dot(point - start, along) / sqrLength) : 0.0f;
    const float sqrDistance = (point - (start + along * share)).SqrMagnitude();
    const float distanceAlong = Mathf::LerpUnclamped(distances[i], distances[i + 1], share);
    if (sqrDistance < best.sqrDistance ||
        (sqrDistance == best.sqrDistance && distanceAlong < best.distanceAlong))
      best = {sqrDistance, distanceAlong, chunk};
  }
}

float PathPolyline::ClosestDistance(const Vector3& point) const {
  if (chunks.empty()) return 0;
  Candidate best{std::numeric_limits<float>::infinity(), 0, lastChunk};
  SearchChunk(lastChunk, point, best);
  for (int chunk = 0; chunk < static_cast<int>(chunks.size()); ++chunk) {
    if (chunk == lastChunk) continue;
    const float reach = Vector3::Distance(point, chunks[chunk].centre) - chunks[chunk].radius;
    if (reach > 0 && reach * reach > best.sqrDistance) continue;
    SearchChunk(chunk, point, best);
  }
  lastChunk = best.chunk;
  return best.distanceAlong;
}

}  // namespace engine
