#pragma once

#include <vector>

#include "engine/render/gl/fog.h"
#include "engine/render/gl/gpu_mesh_cache.h"
#include "engine/render/gl/shader_program.h"

namespace engine {

struct CameraMatrices;
struct Material;
struct Matrix4x4;
struct RenderStats;
struct SceneRenderSettings;

// The opaque meshes of a frame, lit and flat-shaded, fogged towards the horizon. Draws are
// grouped by material and mesh: each group is one instanced draw, its renderers' placements
// streamed in one instance buffer. Needs a current context for its whole life.
class MeshPass {
 public:
  explicit MeshPass(GlProfile profile);
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  // One renderer's draw this frame; the material and the matrix must outlive Draw.
  void Add(const Material& material, const GpuMeshCache::Entry& mesh, const Matrix4x4& localToWorld);
  // Draws what was added since the last Draw, and forgets it.
  void Draw(const CameraMatrices& camera, const SceneRenderSettings& settings, RenderStats& stats);

 private:
  struct Item {
    const Material* material;
    const GpuMeshCache::Entry* mesh;
    const Matrix4x4* localToWorld;
  };

  void WriteInstance(const Matrix4x4& localToWorld);

  ShaderProgram program;
  GLint viewProjection, baseColor, emissionColor, towardsLight, lightColor, ambientColor;
  FogUniforms fog;
  GLuint instanceBuffer = 0;
  std::vector<Item> items;
  std::vector<float> instances;
};

}  // namespace engine
