#pragma once

#include <span>
#include <vector>

#include "engine/math/vector3.h"

namespace engine {

// Points along the centripetal Catmull-Rom curve through `controlPoints` (at least two, no two
// neighbours equal), from the first control point to the last, both included. Each span between
// neighbours is cut into ceil(chord / sampleSpacing) pieces, at least 8. The centripetal form
// never loops or cusps inside a span, as the uniform one does where control points are unevenly
// spaced. Each end is extended by mirroring its neighbour, so the curve leaves the first point
// heading at the second.
std::vector<Vector3> SampleCatmullRom(std::span<const Vector3> controlPoints, float sampleSpacing);

}  // namespace engine
