#pragma once

#include "engine/render/gl/shader_program.h"

namespace engine {

struct CameraMatrices;
struct SceneRenderSettings;

// The sky: a gradient from the horizon's colour up to the top colour by the height of each
// pixel's view ray, the horizon's colour below it. Drawn after the opaque meshes at the far
// depth, so only the pixels they left are shaded. Needs a current context for its whole life.
class SkyPass {
 public:
  explicit SkyPass(GlProfile profile);
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  void Draw(const CameraMatrices& camera, const SceneRenderSettings& settings);

 private:
  ShaderProgram program;
  GLint right, up, forward, topColor, horizonColor;
  GLuint emptyArray = 0;  // the triangle comes from gl_VertexID; a core context still wants an array bound
};

}  // namespace engine
