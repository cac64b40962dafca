#pragma once

#include <span>
#include <vector>

#include "engine/math/vector3.h"

namespace engine {

struct Matrix4x4;

// A path as vertices joined by straight segments, with the distance along the path to each
// vertex (metres) and the path's unit tangent there. Points lie exactly on the segments;
// tangents are blended between vertices so the heading turns smoothly. Queries clamp distances
// to 0..length. Main thread only: the closest-point search keeps a cache.
class PathPolyline {
 public:
  // A single point at the origin heading along +z: a path that has not been built.
  PathPolyline();
  // The curve through `controlPoints` (SampleCatmullRom) as vertices evenly spaced along it, at
  // most `vertexSpacing` metres apart. Expects at least two points with no two neighbours equal.
  static PathPolyline FromCurve(std::span<const Vector3> controlPoints, float vertexSpacing);
  // The same path carried through `matrix` (for a transform's local-to-world matrix).
  PathPolyline Transformed(const Matrix4x4& matrix) const;

  float length() const { return distances.back(); }  // metres
  const std::vector<Vector3>& vertices() const { return points; }
  const std::vector<Vector3>& tangents() const { return headings; }
  const std::vector<float>& vertexDistances() const { return distances; }  // metres from the start, per vertex

  Vector3 PointAtDistance(float metres) const;
  Vector3 TangentAtDistance(float metres) const;
  // The distance along the path (metres) of the point of the path closest to `point`: the exact
  // projection on the nearest segment; ties go to the earlier point. The segments sit in a tree of
  // bounding boxes over runs of neighbours, searched nearer half first, skipping boxes farther
  // than the best so far; the search starts with the run of the previous answer, so a point
  // moving along the path settles in a few segment tests.
  float ClosestDistance(const Vector3& point) const;

 private:
  // A run of segments and the box holding all its vertices; a node of more than a leaf's worth
  // has the two halves of its run as children.
  struct Node {
    Vector3 low, high;  // corners, metres
    int firstSegment;
    int endSegment;  // one past the last
    int children[2] = {-1, -1};  // nodes, or none for a leaf
  };
  struct Location {
    int segment;
    float fraction;  // 0..1 along the segment
  };
  struct Candidate {
    float sqrDistance;
    float distanceAlong;
    int leaf;
  };

  PathPolyline(std::vector<Vector3> vertices, std::vector<Vector3> tangents);
  Location Locate(float metres) const;
  int AddNode(int firstSegment, int endSegment);
  void SearchLeaf(int leaf, const Vector3& point, Candidate& best) const;

  std::vector<Vector3> points;
  std::vector<Vector3> headings;
  std::vector<float> distances;
  std::vector<Node> nodes;  // the root first
  mutable int lastLeaf = -1;
};

}  // namespace engine
