#pragma once

#include "engine/render/gl/effect_geometry.h"
#include "engine/render/gl/fog.h"
#include "engine/render/gl/shader_program.h"

namespace engine {

struct CameraMatrices;
struct RenderStats;
struct SceneRenderSettings;

// Draws a frame's trails and particles over the opaque scene: alpha-blended, tested against the
// scene's depth but leaving it as it is, fogged like the meshes. One streamed buffer, one draw.
// Needs a current context for its whole life.
class EffectPass {
 public:
  explicit EffectPass(GlProfile profile);
  ~EffectPass();
  EffectPass(const EffectPass&) = delete;
  EffectPass& operator=(const EffectPass&) = delete;

  EffectGeometry& geometry() { return built; }  // fill it, then Draw
  void Draw(const CameraMatrices& camera, const SceneRenderSettings& settings, RenderStats& stats);

 private:
  ShaderProgram program;
  GLint viewProjection;
  FogUniforms fog;
  GLuint vertexArray = 0, vertexBuffer = 0;
  EffectGeometry built;
};

}  // namespace engine
