/*
 * Lets a scene be drawn at one size and shown at another. Begin remembers the bound framebuffer
 * and redirects drawing to a texture with a depth buffer; End goes back and draws that texture
 * over the given viewport. The two must be called in pairs, Begin first, because End relies on the
 * framebuffer Begin saved. End leaves depth testing and blending off.
 */
#include "engine/render/gl/scaled_scene_target.h"

namespace engine {
namespace {

// One triangle over the whole viewport; the target's texture spans the screen's 0..1.
constexpr const char* kVertex = R"(
out vec2 uv;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 2), float((gl_VertexID << 1) & 2));
  uv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 uv;
uniform sampler2D scene;
out vec4 fragColor;
void main() { fragColor = texture(scene, uv); }
)";

}  // namespace

ScaledSceneTarget::ScaledSceneTarget(GlProfile profile)
    : program(profile, "ScaledScene", kVertex, kFragment), sceneUniform(program.Uniform("scene")) {
  // Holds no attributes, as the vertex shader works from gl_VertexID alone, but a core profile
  // context still needs a vertex array bound to draw.
  glGenVertexArrays(1, &emptyArray);
}

ScaledSceneTarget::~ScaledSceneTarget() {
  Release();
  glDeleteVertexArrays(1, &emptyArray);
}

void ScaledSceneTarget::Release() {
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (colour) glDeleteTextures(1, &colour);
  if (depth) glDeleteRenderbuffers(1, &depth);
  // Zeroed so that a second Release cannot delete names GL has since handed out again.
  framebuffer = colour = depth = 0;
  width = height = 0;
}

void ScaledSceneTarget::Resize(int widthPx, int heightPx) {
  Release();
  glGenTextures(1, &colour);
  glBindTexture(GL_TEXTURE_2D, colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, widthPx, heightPx, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, which this texture lacks; without this line it
  // would be incomplete and could not be sampled properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping keeps linear filtering at one edge from mixing in pixels of the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, widthPx, heightPx);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  width = widthPx;
  height = heightPx;
}

void ScaledSceneTarget::Begin(int widthPx, int heightPx) {
  // Must be read before Resize, which leaves its own framebuffer bound; read later, End would draw
  // the target into itself.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  if (widthPx != width || heightPx != height) Resize(widthPx, heightPx);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, widthPx, heightPx);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ScaledSceneTarget::End(int viewportWidthPx, int viewportHeightPx) {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  glViewport(0, 0, viewportWidthPx, viewportHeightPx);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  program.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour);
  glUniform1i(sceneUniform, 0);
  glBindVertexArray(emptyArray);
  // Vertices 0, 1 and 2 land at (-1, -1), (-1, 3) and (3, -1) in clip space. The part inside the
  // viewport is the whole square, with uv from 0 to 1.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
