/*
 * Forwards normalizing and stepping to the templates in vector_algorithms.h; w counts like x, y
 * and z, in Distance too.
 */
#include "engine/math/vector4.h"

#include "engine/math/vector_algorithms.h"

namespace engine {

Vector4 Vector4::Normalized() const { return detail::Normalized(*this); }

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target,
                             float maxDistanceDelta) {
  return detail::MoveTowards(current, target, maxDistanceDelta);
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }

}  // namespace engine
