#pragma once

#include "engine/render/gl/shader_program.h"
#include "engine/render/gl_profile.h"

namespace engine {

// Where the 3D scene is drawn when the quality level asks for fewer pixels: an offscreen colour
// and depth target of the scaled size, then stretched (smoothly) over the whole viewport of the
// framebuffer that was bound before. The target is remade only when the size changes. Needs a
// current context for its whole life.
class ScaledSceneTarget {
 public:
  explicit ScaledSceneTarget(GlProfile profile);
  ~ScaledSceneTarget();
  ScaledSceneTarget(const ScaledSceneTarget&) = delete;
  ScaledSceneTarget& operator=(const ScaledSceneTarget&) = delete;

  // Binds the target, sized widthPx x heightPx, for the scene to be drawn into.
  void Begin(int widthPx, int heightPx);
  // Binds the framebuffer bound before Begin again and draws the target over its
  // viewportWidthPx x viewportHeightPx.
  void End(int viewportWidthPx, int viewportHeightPx);

 private:
  void Resize(int widthPx, int heightPx);
  void Release();

  ShaderProgram program;
  GLint sceneUniform;
  GLuint emptyArray = 0;
  GLuint framebuffer = 0, colour = 0, depth = 0;
  GLint previous = 0;
  int width = 0, height = 0;
};

}  // namespace engine
