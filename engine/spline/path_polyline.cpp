/*
 * Builds a path of evenly spaced vertices and answers queries on it by distance or by nearest
 * point. FromCurve samples the curve finely, measures it, cuts it again at even distances and
 * derives tangents. The private constructor then adds the running distances and the tree of boxes.
 * Transformed goes through the same constructor, so both are measured afresh after a scale. Locate
 * turns a distance into a segment and fraction, while ClosestDistance walks the tree and leaves
 * its answer's leaf in lastLeaf for the next search.
 */
#include "engine/spline/path_polyline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/math/matrix4x4.h"
#include "engine/spline/catmull_rom.h"

namespace engine {
namespace {

// A longer run is halved until it fits: 20 segments become 10 and 10, then four leaves of 5.
constexpr int kSegmentsPerLeaf = 8;
// Halving runs of up to 2^31 segments down to leaves never goes deeper than this.
constexpr int kMaximumDepth = 32;
// The curve is sampled this much finer than the vertex spacing before it is measured.
constexpr float kSamplesPerVertex = 8;

// Points at `count` + 1 even distances along the polyline `samples`, from its start to its end.
std::vector<Vector3> EvenlySpaced(const std::vector<Vector3>& samples, float total, int count) {
  std::vector<Vector3> even{samples.front()};
  // `wanted` grows with i, so this cursor only moves forwards and one pass over the samples serves
  // every vertex.
  size_t sample = 0;
  float sampleStart = 0;  // distance along the samples to `sample`
  for (int i = 1; i < count; ++i) {
    const float wanted = total * static_cast<float>(i) / static_cast<float>(count);
    float piece = Vector3::Distance(samples[sample], samples[sample + 1]);
    // The size check keeps `sample + 1` valid when rounding puts `wanted` slightly past the summed
    // pieces.
    while (sampleStart + piece < wanted && sample + 2 < samples.size()) {
      sampleStart += piece;
      ++sample;
      piece = Vector3::Distance(samples[sample], samples[sample + 1]);
    }
    const float share = piece > 0 ? Mathf::Clamp01((wanted - sampleStart) / piece) : 0.0f;
    even.push_back(Vector3::LerpUnclamped(samples[sample], samples[sample + 1], share));
  }
  // The end is copied, not interpolated, so rounding cannot shift it; a count of 1 gives just the
  // two ends.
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
  // The first call puts the root at index 0, where ClosestDistance starts. A single point has no
  // segments and leaves `nodes` empty.
  if (segments > 0) AddNode(0, segments);
}

int PathPolyline::AddNode(int firstSegment, int endSegment) {
  Vector3 low = points[firstSegment], high = points[firstSegment];
  // Segment i joins vertices i and i + 1, so the box must also take in vertex `endSegment`.
  for (int i = firstSegment; i <= endSegment; ++i) {
    low = Vector3::Min(low, points[i]);
    high = Vector3::Max(high, points[i]);
  }
  const int index = static_cast<int>(nodes.size());
  nodes.push_back({low, high, firstSegment, endSegment});
  if (endSegment - firstSegment > kSegmentsPerLeaf) {
    const int middle = (firstSegment + endSegment) / 2;
    const int left = AddNode(firstSegment, middle);
    const int right = AddNode(middle, endSegment);
    // The node is reached by index because the recursive calls push to `nodes`, which may
    // reallocate and would leave a reference dangling.
    nodes[index].children[0] = left;
    nodes[index].children[1] = right;
  }
  return index;
}

PathPolyline PathPolyline::FromCurve(std::span<const Vector3> controlPoints, float vertexSpacing) {
  const std::vector<Vector3> samples =
      SampleCatmullRom(controlPoints, vertexSpacing / kSamplesPerVertex);
  float total = 0;
  for (size_t i = 1; i < samples.size(); ++i)
    total += Vector3::Distance(samples[i - 1], samples[i]);
  // Rounding up keeps the pieces no longer than the spacing: 10.1 m at 0.25 m gives 41 pieces of
  // about 0.246 m.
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
  for (const Vector3& heading : headings)
    tangents.push_back(matrix.MultiplyVector(heading).Normalized());
  return PathPolyline(std::move(vertices), std::move(tangents));
}

PathPolyline::Location PathPolyline::Locate(float metres) const {
  if (points.size() < 2 || !(metres > 0)) return {0, 0};  // also NaN
  // Besides clamping, this guarantees that upper_bound below finds a later vertex, so `segment +
  // 1` stays in range.
  if (metres >= length()) return {static_cast<int>(points.size()) - 2, 1};
  // With distances 0, 2, 4, 6 and 3 metres, the first larger entry is 4 at index 2, giving segment
  // 1 and fraction 0.5.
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
  return Vector3::LerpUnclamped(headings[at.segment], headings[at.segment + 1], at.fraction)
      .Normalized();
}

// Improves `best` with the nearest point of each segment in the leaf. For a segment from (0,0,0)
// to (4,0,0) and the point (1,3,0), the share is 4 / 16 = 0.25 and the squared distance 9. Equal
// distances are settled by the distance along, so the result does not depend on the order in which
// leaves are visited.
void PathPolyline::SearchLeaf(int leaf, const Vector3& point, Candidate& best) const {
  for (int i = nodes[leaf].firstSegment; i < nodes[leaf].endSegment; ++i) {
    const Vector3 start = points[i];
    const Vector3 along = points[i + 1] - start;
    const float sqrLength = along.SqrMagnitude();
    const float share =
        sqrLength > 0 ? Mathf::Clamp01(Vector3::Dot(point - start, along) / sqrLength) : 0.0f;
    const float sqrDistance = (point - (start + along * share)).SqrMagnitude();
    const float distanceAlong = Mathf::LerpUnclamped(distances[i], distances[i + 1], share);
    if (sqrDistance < best.sqrDistance ||
        (sqrDistance == best.sqrDistance && distanceAlong < best.distanceAlong))
      best = {sqrDistance, distanceAlong, leaf};
  }
}

float PathPolyline::ClosestDistance(const Vector3& point) const {
  if (nodes.empty()) return 0;
  Candidate best{std::numeric_limits<float>::infinity(), 0, -1};
  // Starting with the previous leaf gives a tight bound early, so more boxes are skipped; the walk
  // below does not search that leaf again.
  if (lastLeaf >= 0) SearchLeaf(lastLeaf, point, best);
  // Nodes still to visit, the nearer child popped first. The tree halves each run, so its depth,
  // and the stack, stay small.
  struct Pending {
    int node;
    float sqrDistance;  // from the point to the node's box
  };
  std::array<Pending, 2 * kMaximumDepth> stack;
  int size = 0;
  const auto pending = [&](int node) {
    // On each axis at most one difference is positive, and inside the box neither is: for a box
    // from 0 to 2, x = 5 gives 3 and x = 1 gives 0.
    const Vector3 outside = Vector3::Max(
        Vector3::Max(nodes[node].low - point, point - nodes[node].high), Vector3::Zero());
    return Pending{node, outside.SqrMagnitude()};
  };
  stack[size++] = pending(0);
  while (size > 0) {
    const Pending next = stack[--size];
    // Only strictly farther boxes are skipped, since one at an equal distance may hold an earlier
    // point that wins the tie.
    if (next.sqrDistance > best.sqrDistance) continue;
    const Node& node = nodes[next.node];
    if (node.children[0] >= 0) {
      Pending nearer = pending(node.children[0]), farther = pending(node.children[1]);
      if (farther.sqrDistance < nearer.sqrDistance) std::swap(nearer, farther);
      stack[size++] = farther;
      stack[size++] = nearer;
    } else if (next.node != lastLeaf) {
      SearchLeaf(next.node, point, best);
    }
  }
  // A NaN point improves nothing, so this returns to -1 and the answer is 0.
  lastLeaf = best.leaf;
  return best.distanceAlong;
}

}  // namespace engine
