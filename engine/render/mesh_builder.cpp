/*
 * Builds flat-shaded meshes from simple solids, appended one after another to a single MeshData. A
 * shape method works out corners in its own space and a rough outward direction; Face moves both
 * by the placement, and PlacedFace drops repeated corners, finds the normal, settles the winding
 * and writes a triangle fan. Faces share no vertices, so each keeps its own normal. Corners may
 * run either way round, but must follow the outline of a flat, convex face for the fan to cover
 * it. Take hands the mesh over and leaves the builder empty.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/math/mathf.h"
#include "engine/math/matrix4x4.h"

namespace engine {
namespace {

// The fixed corner arrays below have this many slots, so a count that comes from a caller is
// clamped or checked against it first.
constexpr int kMostCorners = 64;  // the largest face: a cap of the roundest prism
// Twice the area below which a face is taken as having none: it draws nothing and has no normal.
constexpr float kLeastDoubleArea = 1e-12f;

// Fewer than 3 sides enclose nothing, and more than the limit would overrun the arrays: 1 becomes
// 3, 100 becomes 64.
int SidesOf(int sides) { return std::clamp(sides, 3, kMostCorners); }

// Angle 0 lies on +x and 90 on +z, at height `y`.
Vector3 OnCircle(float radius, float degrees, float y) {
  const float radians = degrees * Mathf::Deg2Rad;
  return {radius * std::cos(radians), y, radius * std::sin(radians)};
}

}  // namespace

MeshBuilder& MeshBuilder::Box(const Vector3& size, const PrimitivePlacement& at) {
  const Vector3 h = size * 0.5f;
  // Each pass lays the three faces on one side of the centre, six in all. Both passes list corners
  // in the same order, so opposite faces wind opposite ways until PlacedFace turns one of each
  // pair.
  for (const float s : {-1.0f, 1.0f}) {
    const Vector3 x[] = {{s * h.x, -h.y, -h.z}, {s * h.x, h.y, -h.z}, {s * h.x, h.y, h.z}, {s * h.x, -h.y, h.z}};
    Face(x, 4, {s, 0, 0}, at);
    const Vector3 y[] = {{-h.x, s * h.y, -h.z}, {h.x, s * h.y, -h.z}, {h.x, s * h.y, h.z}, {-h.x, s * h.y, h.z}};
    Face(y, 4, {0, s, 0}, at);
    const Vector3 z[] = {{-h.x, -h.y, s * h.z}, {h.x, -h.y, s * h.z}, {h.x, h.y, s * h.z}, {-h.x, h.y, s * h.z}};
    Face(z, 4, {0, 0, s}, at);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Cylinder(int sides, float radius, float height, const PrimitivePlacement& at) {
  return Frustum(sides, radius, radius, height, at);
}

MeshBuilder& MeshBuilder::Frustum(int sides, float bottomRadius, float topRadius, float height,
                                  const PrimitivePlacement& at) {
  // The rings are computed from the clamped count, so the sides and the caps use the very same
  // corners.
  const int n = SidesOf(sides);
  const float bottom = -height * 0.5f, top = height * 0.5f;
  std::array<Vector3, kMostCorners> low{}, high{};
  for (int i = 0; i < n; ++i) {
    const float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(n);
    low[i] = OnCircle(bottomRadius, degrees, bottom);
    high[i] = OnCircle(topRadius, degrees, top);
  }
  for (int i = 0; i < n; ++i) {
    // Wraps the last side back to corner 0, which closes the ring without a seam.
    const int j = (i + 1) % n;
    // The direction halfway between the side's two edges: with 4 sides, side 0 spans 0 to 90
    // degrees and gets 45. It ignores the slope, which is enough because only the sign of its dot
    // with the real normal counts.
    const Vector3 outward = OnCircle(1, 360.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(n), 0);
    // At radius 0 a ring shrinks to one point, so a side needs three corners and that end gets no
    // cap below.
    if (topRadius <= 0) {
      const Vector3 side[] = {low[i], low[j], high[i]};
      Face(side, 3, outward, at);
    } else if (bottomRadius <= 0) {
      const Vector3 side[] = {low[i], high[j], high[i]};
      Face(side, 3, outward, at);
    } else {
      const Vector3 side[] = {low[i], low[j], high[j], high[i]};
      Face(side, 4, outward, at);
    }
  }
  if (bottomRadius > 0) Face(low.data(), n, Vector3::Down(), at);
  if (topRadius > 0) Face(high.data(), n, Vector3::Up(), at);
  return *this;
}

MeshBuilder& MeshBuilder::Wedge(const Vector3& size, const PrimitivePlacement& at) {
  const Vector3 h = size * 0.5f;
  // The low edge lies at -z and the full height at +z, so the slope rises towards +z.
  const Vector3 frontLeft{-h.x, -h.y, -h.z}, frontRight{h.x, -h.y, -h.z};
  const Vector3 backLeft{-h.x, -h.y, h.z}, backRight{h.x, -h.y, h.z};
  const Vector3 topLeft{-h.x, h.y, h.z}, topRight{h.x, h.y, h.z};
  const Vector3 bottomFace[] = {frontLeft, frontRight, backRight, backLeft};
  Face(bottomFace, 4, Vector3::Down(), at);
  const Vector3 backFace[] = {backLeft, backRight, topRight, topLeft};
  Face(backFace, 4, Vector3::Forward(), at);
  const Vector3 slope[] = {frontLeft, frontRight, topRight, topLeft};
  // Perpendicular to the slope's rise (0, size.y, size.z): for a height of 1 and a length of 2,
  // (0, 2, -1) dotted with (0, 1, 2) is 0.
  Face(slope, 4, {0, size.z, -size.y}, at);
  const Vector3 left[] = {frontLeft, backLeft, topLeft};
  Face(left, 3, Vector3::Left(), at);
  const Vector3 right[] = {frontRight, backRight, topRight};
  Face(right, 3, Vector3::Right(), at);
  return *this;
}

MeshBuilder& MeshBuilder::Arch(int segments, float innerRadius, float outerRadius, float depth, float fromDegrees,
                               float toDegrees, const PrimitivePlacement& at) {
  // One segment is allowed here, unlike in a closed ring, since an arch may be a single block.
  const int n = std::clamp(segments, 1, kMostCorners);
  const float z = depth * 0.5f;
  const auto point = [](float radius, float degrees, float atZ) {
    const float radians = degrees * Mathf::Deg2Rad;
    return Vector3{radius * std::cos(radians), radius * std::sin(radians), atZ};
  };
  for (int k = 0; k < n; ++k) {
    // From 0 to 180 degrees in 4 segments, k = 1 spans 45 to 90 and its outer face points along
    // 67.5.
    const float a = fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(k) / static_cast<float>(n);
    const float b = fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(k + 1) / static_cast<float>(n);
    const Vector3 radial = point(1, (a + b) * 0.5f, 0);
    const Vector3 outer[] = {point(outerRadius, a, -z), point(outerRadius, a, z), point(outerRadius, b, z),
                             point(outerRadius, b, -z)};
    Face(outer, 4, radial, at);
    const Vector3 inner[] = {point(innerRadius, a, -z), point(innerRadius, a, z), point(innerRadius, b, z),
                             point(innerRadius, b, -z)};
    // The inner wall faces the axis. With an inner radius of 0 its corners fall together in pairs
    // and PlacedFace drops the face.
    Face(inner, 4, -radial, at);
    for (const float s : {-1.0f, 1.0f}) {
      const Vector3 side[] = {point(innerRadius, a, s * z), point(outerRadius, a, s * z), point(outerRadius, b, s * z),
                              point(innerRadius, b, s * z)};
      Face(side, 4, {0, 0, s}, at);
    }
  }
  // A full turn meets itself, so end faces would only lie hidden inside the ring; the small margin
  // absorbs rounding in the angles.
  if (std::abs(toDegrees - fromDegrees) < 359.99f) {
    const float turn = toDegrees > fromDegrees ? 1.0f : -1.0f;  // the way the angle grows
    // Each end faces away from the arch's body. From 0 to 180 degrees both ends point to -y, and
    // the same holds when the arch is given from 180 to 0.
    for (const auto& [degrees, out] : {std::pair{fromDegrees, -turn}, std::pair{toDegrees, turn}}) {
      const Vector3 end[] = {point(innerRadius, degrees, -z), point(outerRadius, degrees, -z),
                             point(outerRadius, degrees, z), point(innerRadius, degrees, z)};
      const Vector3 along = point(1, degrees + 90, 0);  // the direction of growing angle
      Face(end, 4, along * out, at);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::Sphere(int segments, int rings, float radius, const PrimitivePlacement& at) {
  const int around = SidesOf(segments);
  // At least two bands, so the bottom and the top cap are never the same band.
  const int bands = std::clamp(rings, 2, kMostCorners);
  const auto point = [&](int band, int i) {
    // Latitude runs from pole to pole: 4 bands give -90, -45, 0, 45 and 90 degrees.
    const float latitude = -90.0f + 180.0f * static_cast<float>(band) / static_cast<float>(bands);
    const float ringRadius = radius * std::cos(latitude * Mathf::Deg2Rad);
    return OnCircle(ringRadius, 360.0f * static_cast<float>(i) / static_cast<float>(around),
                    radius * std::sin(latitude * Mathf::Deg2Rad));
  };
  for (int band = 0; band < bands; ++band)
    for (int i = 0; i < around; ++i) {
      const Vector3 a = point(band, i), b = point(band, i + 1), c = point(band + 1, i + 1), d = point(band + 1, i);
      // The sphere is centred on its own origin, so the mean of the corners points outward.
      const Vector3 outward = (a + b + c + d) * 0.25f;
      // At a pole two of the four corners are one point but for rounding, so the triangle is
      // chosen by band rather than left to PlacedFace's comparison.
      if (band == 0) {
        const Vector3 cap[] = {a, c, d};
        Face(cap, 3, outward, at);
      } else if (band == bands - 1) {
        const Vector3 cap[] = {a, b, c};
        Face(cap, 3, outward, at);
      } else {
        const Vector3 quad[] = {a, b, c, d};
        Face(quad, 4, outward, at);
      }
    }
  return *this;
}

MeshBuilder& MeshBuilder::Quad(float width, float length, const PrimitivePlacement& at) {
  const float w = width * 0.5f, l = length * 0.5f;
  // A single face in the plane y = 0, with its front towards +y before placement.
  const Vector3 corners[] = {{-w, 0, -l}, {w, 0, -l}, {w, 0, l}, {-w, 0, l}};
  Face(corners, 4, Vector3::Up(), at);
  return *this;
}

MeshBuilder& MeshBuilder::Polygon(std::initializer_list<Vector3> corners, const Vector3& front,
                                  const PrimitivePlacement& at) {
  // Checked before Face copies the corners into its fixed array.
  if (corners.size() < 3 || corners.size() > kMostCorners)
    throw std::invalid_argument("A polygon has 3 to 64 corners, not " + std::to_string(corners.size()));
  Face(corners.begin(), static_cast<int>(corners.size()), front, at);
  return *this;
}

MeshBuilder& MeshBuilder::Triangles(const std::vector<Vector3>& positions, const std::vector<std::int32_t>& indices) {
  // All checks come before the first write, so a throw leaves the mesh as it was.
  if (indices.size() % 3 != 0) throw std::invalid_argument("Triangle indices come in threes");
  for (const std::int32_t index : indices)
    if (index < 0 || static_cast<std::size_t>(index) >= positions.size())
      throw std::invalid_argument("A triangle index lies outside its positions: " + std::to_string(index));
  // One vertex per index, as corners are not shared; triangles without area are dropped, so this
  // is an upper bound.
  data.positions.reserve(data.positions.size() + indices.size());
  data.normals.reserve(data.normals.size() + indices.size());
  data.indices.reserve(data.indices.size() + indices.size());
  for (std::size_t t = 0; t < indices.size(); t += 3) {
    const Vector3 corners[] = {positions[indices[t]], positions[indices[t + 1]], positions[indices[t + 2]]};
    // The hint is the triangle's own normal, so the given order is kept and decides which side is
    // the front.
    PlacedFace(corners, 3, Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]));
  }
  return *this;
}

// Swaps in a fresh MeshData, so the next shape starts again at vertex 0.
MeshData MeshBuilder::Take() { return std::exchange(data, MeshData{}); }

void MeshBuilder::Face(const Vector3* corners, int count, const Vector3& outward, const PrimitivePlacement& at) {
  // A negative scale may mirror the corners and turn their order round; the hint goes through the
  // same matrix, so PlacedFace can put the winding right.
  const Matrix4x4 place = Matrix4x4::TRS(at.position, Quaternion::Euler(at.eulerDegrees), at.scale);
  std::array<Vector3, kMostCorners> placed{};
  for (int i = 0; i < count; ++i) placed[i] = place.MultiplyPoint3x4(corners[i]);
  // The linear part keeps which side is out (the dot of a moved direction with the moved face's
  // normal keeps its sign under any invertible map), so the hint can be placed like a vector.
  PlacedFace(placed.data(), count, place.MultiplyVector(outward));
}

void MeshBuilder::PlacedFace(const Vector3* given, int givenCount, const Vector3& outward) {
  // A corner on top of the one before it (a ring's inner edge of radius 0) would make a fan
  // triangle of no area: it goes.
  std::array<Vector3, kMostCorners> corners{};
  // A, A, B, C becomes A, B, C here, and the loop after it removes a closing corner that repeats
  // the first. Fewer than three left means no face.
  int count = 0;
  for (int i = 0; i < givenCount; ++i)
    if (count == 0 || !(given[i] == corners[count - 1])) corners[count++] = given[i];
  while (count > 1 && corners[count - 1] == corners[0]) --count;
  if (count < 3) return;
  // Newell's sum, taken from the first corner so that far from the origin it keeps its digits: for
  // corners in clockwise order seen from a side, it points to that side.
  Vector3 normal = Vector3::Zero();
  // The sum's length is twice the area: a 1 by 1 square adds two cross products of length 1.
  for (int i = 1; i + 1 < count; ++i) normal += Vector3::Cross(corners[i] - corners[0], corners[i + 1] - corners[0]);
  const float length = normal.Magnitude();
  // Written as a negated comparison so that a NaN length is dropped too.
  if (!(length > kLeastDoubleArea)) return;
  const bool reversed = Vector3::Dot(normal, outward) < 0;
  // Flips and normalises in one step: a length of 2 on a reversed face gives the factor -0.5.
  normal = normal * ((reversed ? -1.0f : 1.0f) / length);
  // Indices count from the mesh's first vertex, so this face's start after those already there.
  const auto base = static_cast<std::uint32_t>(data.positions.size());
  for (int i = 0; i < count; ++i) {
    // Reading a reversed face from its end makes the winding agree with the flipped normal: 3, 2,
    // 1, 0 for four corners.
    data.positions.push_back(corners[reversed ? count - 1 - i : i]);
    data.normals.push_back(normal);
  }
  // A fan around the face's first vertex: four corners at base 8 give 8, 9, 10 and 8, 10, 11.
  for (int i = 1; i + 1 < count; ++i)
    data.indices.insert(data.indices.end(), {base, base + static_cast<std::uint32_t>(i), base + static_cast<std::uint32_t>(i + 1)});
}

}  // namespace engine
