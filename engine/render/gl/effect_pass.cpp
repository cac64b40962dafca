/*
 * Uploads the triangles gathered in the effect geometry and draws them blended over what is
 * already in the framebuffer. The constructor records the vertex layout once; each Draw then
 * replaces the buffer's contents, sets the uniforms and issues one call. The geometry has to be
 * filled before Draw, and Draw does not empty it, so the caller clears it before building the next
 * frame.
 */
#include "engine/render/gl/effect_pass.h"

#include <cstddef>

#include "engine/render/gl/camera_matrices.h"
#include "engine/render/gl/render_stats.h"
#include "engine/render/gl/scene_render_settings.h"

namespace engine {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 shape;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec4 tint;
out vec2 edge;
void main() {
  worldPosition = position;
  tint = color;
  edge = shape;
  gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// Opaque out to 0.6 of the shape's radius, then fading smoothly to nothing at 1, with half left at
// 0.8. A quad's corners have length 1.41 and vanish, which makes a particle round.
constexpr const char* kFragment = R"(
in vec3 worldPosition;
in vec4 tint;
in vec2 edge;
out vec4 fragColor;
void main() {
  float soft = 1.0 - smoothstep(0.6, 1.0, length(edge));
  fragColor = vec4(Fogged(tint.rgb, worldPosition), tint.a * soft);
}
)";

}  // namespace

EffectPass::EffectPass(GlProfile profile)
    : program(profile, "Effects", kVertex, WithFog(kFragment)),
      viewProjection(program.Uniform("viewProjection")),
      fog(program) {
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glBindVertexArray(vertexArray);
  // Each attribute pointer remembers the buffer bound when it is set, so this binding must come
  // before them.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  using Vertex = EffectGeometry::Vertex;
  // Nine floats make 36 bytes a vertex, with the colour at byte 12 and the shape at byte 28. The
  // attribute numbers match the locations in the vertex shader.
  constexpr auto kStride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glBindVertexArray(0);
}

EffectPass::~EffectPass() {
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
}

void EffectPass::Draw(const CameraMatrices& camera, const SceneRenderSettings& settings, RenderStats& stats) {
  const auto& vertices = built.vertices();
  if (vertices.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // Giving the buffer a new store each time lets the driver keep the old one for draws still under
  // way.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectGeometry::Vertex)),
               vertices.data(), GL_STREAM_DRAW);
  // Uniforms go to the program in use, so this comes before they are set.
  program.Use();
  glUniformMatrix4fv(viewProjection, 1, GL_FALSE, camera.viewProjection.Data());
  fog.Set(camera, settings);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Depth writes are off so that a see-through triangle does not hide those drawn after it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // strips and quads show either face
  glBindVertexArray(vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
  // Depth writes go back on because a masked depth buffer would ignore later draws and clears.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(vertices.size() / 3);
}

}  // namespace engine
