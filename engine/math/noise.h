#pragma once

namespace engine {

// Two-dimensional improved Perlin noise mapped into 0..1: smooth, 0.5 at whole-number points,
// repeating every 256 units along each axis, and the same on every platform.
float PerlinNoise(float x, float y);

}  // namespace engine
