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

// The opaque meshes of a frame, lit and flat-shaded, fogged towards the horizon. What cannot
// show is left out: a mesh whose bounding sphere is outside the view or hidden in the fog, and the
// chunks of a big mesh that are. Draws are grouped by material and mesh: each group is one instanced draw, its
// renderers' placements streamed in one instance buffer. Needs a current context for its whole
// life.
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
  void PointInstancesAt(std::size_t instance) const;  // the instance buffer's row of that item
  void DrawChunks(const CameraMatrices& camera, const SceneRenderSettings& settings, const Item& item,
                  std::size_t instance, RenderStats& stats);

  ShaderProgram program;
  GLint viewProjection, baseColor, emissionColor, towardsLight, lightColor, ambientColor;
  FogUniforms fog;
  GLuint instanceBuffer = 0;
  std::vector<Item> items;
  std::vector<float> instances;
};

}  // namespace engine
