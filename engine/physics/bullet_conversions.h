#pragma once

// Our vectors and rotations to Bullet's and back.
// Internal to the physics library: only its .cpp files include this header, since no engine
// header may name a Bullet type.

#include <btBulletDynamicsCommon.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine::detail {

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace engine::detail
