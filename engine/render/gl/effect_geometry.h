#pragma once

#include <vector>

namespace engine {

struct CameraMatrices;
class ParticleEffect;
struct SceneRenderSettings;
class TrailRenderer;

// The see-through triangles of a frame's trails and particles, built on the CPU each frame (they
// change every frame anyway) into one list that is drawn in one go. Trails are strips that turn
// their face to the camera; particles are camera-facing quads. Each vertex carries a shape
// coordinate whose length is 1 at the soft edge.
class EffectGeometry {
 public:
  struct Vertex {
    float x, y, z;     // world, metres
    float r, g, b, a;
    float u, v;        // shape: 0 in the middle, length 1 at the edge
  };

  void Clear() { list.clear(); }
  // The trail's points from the oldest to the newest, and, while it emits, on to where its object
  // is now; coloured by the trail's gradient at each point's age over the trail's lifetime.
  void AddTrail(const TrailRenderer& trail, double nowSeconds, const CameraMatrices& camera);
  // Each particle flies out from the effect's place, in a direction of the effect's upper half
  // space picked from the particle's birth time: the same particle keeps its path from frame to
  // frame while older ones die before it.
  void AddParticles(const ParticleEffect& effect, double nowSeconds, const CameraMatrices& camera,
                    const SceneRenderSettings& settings);

  const std::vector<Vertex>& vertices() const { return list; }

 private:
  std::vector<Vertex> list;
};

}  // namespace engine
