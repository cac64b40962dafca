#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/shader_program.h"
#include "engine/render/gl_profile.h"

namespace engine {

struct RenderStats;

// The UI's quads of one frame in the order they lie (each over the ones before), tinted
// coverage textures or plain colour, drawn with alpha blending and no depth in as few draw calls
// as consecutive quads sharing a texture allow. The vertex and run lists are kept from frame to
// frame, so a steady UI allocates nothing. Needs the current OpenGL context for its whole life.
class UiQuadBatch {
 public:
  explicit UiQuadBatch(GlProfile profile);
  ~UiQuadBatch();
  UiQuadBatch(const UiQuadBatch&) = delete;
  UiQuadBatch& operator=(const UiQuadBatch&) = delete;

  // Starts a frame on a framebuffer of that size.
  void Begin(int widthPx, int heightPx);
  // `rectPx` (framebuffer pixels, origin bottom left) showing all of the coverage `texture`, its
  // first row at the top, tinted by `color`; texture 0 fills the rect with `color`.
  void Add(const Rect& rectPx, const Color& color, GLuint texture = 0);
  // Draws the frame's quads over the framebuffer; adds its draw calls and triangles to `stats`.
  void Draw(RenderStats& stats);

 private:
  struct Vertex {
    float x, y;  // clip space
    float u, v;
    std::uint8_t rgba[4];
  };
  struct Run {
    GLuint texture;
    GLsizei firstVertex;
    GLsizei vertexCount;
  };

  ShaderProgram program;
  GLint coverageUniform;
  GlTexture white;  // the coverage of a plain-colour quad
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  float pixelToClipX = 0;
  float pixelToClipY = 0;
  std::vector<Vertex> vertices;
  std::vector<Run> runs;
};

}  // namespace engine
