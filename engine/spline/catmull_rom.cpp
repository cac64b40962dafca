/*
 * Turns control points into a denser row of points along a centripetal Catmull-Rom curve that
 * passes through each of them. SampleCatmullRom walks the spans between neighbours and has
 * SpanPoint compute the points inside each from the four control points around it. It needs at
 * least one control point, a positive spacing and neighbours that do not coincide, as Blend
 * divides by knot differences.
 */
#include "engine/spline/catmull_rom.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

constexpr int kMinimumPiecesPerSpan = 8;

// Knot step of the centripetal parameterisation: the square root of the chord.
float KnotStep(const Vector3& a, const Vector3& b) { return std::sqrt(Vector3::Distance(a, b)); }

// Gives a at ta and b at tb, and extrapolates outside them, which a1 and a3 rely on since t lies
// between t1 and t2.
Vector3 Blend(const Vector3& a, float ta, const Vector3& b, float tb, float t) {
  return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

// The span from p1 to p2 at its share s (0..1), by the Barry-Goldman pyramid.
Vector3 SpanPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                  float s) {
  const float t0 = 0;
  const float t1 = t0 + KnotStep(p0, p1);
  const float t2 = t1 + KnotStep(p1, p2);
  const float t3 = t2 + KnotStep(p2, p3);
  const float t = Mathf::LerpUnclamped(t1, t2, s);
  const Vector3 a1 = Blend(p0, t0, p1, t1, t);
  const Vector3 a2 = Blend(p1, t1, p2, t2, t);
  const Vector3 a3 = Blend(p2, t2, p3, t3, t);
  const Vector3 b1 = Blend(a1, t0, a2, t2, t);
  const Vector3 b2 = Blend(a2, t1, a3, t3, t);
  return Blend(b1, t1, b2, t2, t);
}

}  // namespace

std::vector<Vector3> SampleCatmullRom(std::span<const Vector3> controlPoints, float sampleSpacing) {
  const size_t count = controlPoints.size();
  const auto at = [&](std::ptrdiff_t i) -> Vector3 {
    // Mirrors the neighbour through the end point: first points at 0 and 3 on an axis put the
    // extra one at -3.
    if (i < 0) return controlPoints[0] * 2.0f - controlPoints[1];
    if (i >= static_cast<std::ptrdiff_t>(count))
      return controlPoints[count - 1] * 2.0f - controlPoints[count - 2];
    return controlPoints[i];
  };
  std::vector<Vector3> samples{controlPoints[0]};
  for (std::ptrdiff_t span = 0; span + 1 < static_cast<std::ptrdiff_t>(count); ++span) {
    const Vector3 p1 = at(span), p2 = at(span + 1);
    // Counted on the straight chord: length 10 at spacing 0.5 gives 20 pieces, while length 2
    // gives 4, raised to 8.
    const int pieces =
        std::max(kMinimumPiecesPerSpan,
                 static_cast<int>(std::ceil(Vector3::Distance(p1, p2) / sampleSpacing)));
    const Vector3 p0 = at(span - 1), p3 = at(span + 2);
    for (int piece = 1; piece < pieces; ++piece)
      samples.push_back(SpanPoint(p0, p1, p2, p3, static_cast<float>(piece) / pieces));
    samples.push_back(p2);  // exactly through the control point
  }
  return samples;
}

}  // namespace engine
