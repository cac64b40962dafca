#pragma once

// Forward declarations for headers that only pass math types by reference.
namespace engine {
struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
struct Matrix4x4;
struct Color;
struct Rect;
class Random;
}  // namespace engine
