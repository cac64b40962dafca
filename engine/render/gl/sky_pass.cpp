#include "engine/render/gl/sky_pass.h"

#include "engine/render/gl/camera_matrices.h"
#include "engine/render/gl/scene_render_settings.h"

namespace engine {
namespace {

// One triangle over the whole screen, at the far plane (z = w), wound clockwise like every front.
constexpr const char* kVertex = R"(
out vec2 screen;
void main() {
  screen = vec2(float(gl_VertexID & 2), float((gl_VertexID << 1) & 2)) * 2.0 - 1.0;
  gl_Position = vec4(screen, 1.0, 1.0);
}
)";

// `right` and `up` come scaled by the tangents of the half fields of view, so screen -1..1 spans
// the view.
constexpr const char* kFragment = R"(
in vec2 screen;
uniform vec3 right;
uniform vec3 up;
uniform vec3 forward;
uniform vec3 topColor;
uniform vec3 horizonColor;
out vec4 fragColor;
void main() {
  vec3 ray = normalize(forward + screen.x * right + screen.y * up);
  float height = clamp(ray.y, 0.0, 1.0);
  fragColor = vec4(mix(horizonColor, topColor, sqrt(height)), 1.0);
}
)";

void SetVector(GLint location, const Vector3& v) { glUniform3f(location, v.x, v.y, v.z); }

}  // namespace

SkyPass::SkyPass(GlProfile profile)
    : program(profile, "Sky", kVertex, kFragment),
      right(program.Uniform("right")),
      up(program.Uniform("up")),
      forward(program.Uniform("forward")),
      topColor(program.Uniform("topColor")),
      horizonColor(program.Uniform("horizonColor")) {
  glGenVertexArrays(1, &emptyArray);
}

SkyPass::~SkyPass() { glDeleteVertexArrays(1, &emptyArray); }

void SkyPass::Draw(const CameraMatrices& camera, const SceneRenderSettings& settings) {
  program.Use();
  SetVector(right, camera.right * camera.tanHalfFovX);
  SetVector(up, camera.up * camera.tanHalfFovY);
  SetVector(forward, camera.forward);
  const Color& top = settings.skyTopColor;
  const Color& horizon = settings.skyHorizonColor;
  glUniform3f(topColor, top.r, top.g, top.b);
  glUniform3f(horizonColor, horizon.r, horizon.g, horizon.b);
  glBindVertexArray(emptyArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace engine
