/*
 * Supplies the distance fog as shader text, as uniforms and as a culling test on the CPU. All
 * three must agree on where the fog is whole, or HiddenInFog would drop objects that the shader
 * still shows.
 */
#include "engine/render/gl/fog.h"

#include <algorithm>

#include "engine/render/gl/camera_matrices.h"
#include "engine/render/gl/scene_render_settings.h"

namespace engine {
namespace {

constexpr const char* kFog = R"(
uniform vec3 cameraPosition;
uniform vec3 fogColor;
uniform vec2 fogRange;  // start distance, 1 / (end - start)
vec3 Fogged(vec3 color, vec3 worldPosition) {
  float fog = clamp((distance(worldPosition, cameraPosition) - fogRange.x) * fogRange.y, 0.0, 1.0);
  return mix(color, fogColor, fog);
}
)";

}  // namespace

// The fog text goes first because GLSL needs a function declared before it is called.
std::string WithFog(const char* fragmentBody) { return std::string(kFog) + fragmentBody; }

bool HiddenInFog(const CameraMatrices& camera, const SceneRenderSettings& settings, const Vector3& centre,
                 float radius) {
  // A fog that ends where it starts (or before) is whole from its start.
  const float whole = std::max(settings.fogStartMetres, settings.fogEndMetres);
  // Distance to the sphere's closest point, negative when the camera is inside it.
  const float nearest = Vector3::Distance(centre, camera.position) - radius;
  return nearest >= whole && centre.y + radius <= camera.position.y;
}

FogUniforms::FogUniforms(const ShaderProgram& program)
    : cameraPosition(program.Uniform("cameraPosition")),
      fogColor(program.Uniform("fogColor")),
      fogRange(program.Uniform("fogRange")) {}

void FogUniforms::Set(const CameraMatrices& camera, const SceneRenderSettings& settings) const {
  glUniform3f(cameraPosition, camera.position.x, camera.position.y, camera.position.z);
  const Color& horizon = settings.skyHorizonColor;
  glUniform3f(fogColor, horizon.r, horizon.g, horizon.b);
  // Zero or negative when the range is empty or reversed; the large factor then makes the fog
  // whole within a micrometre of the start.
  const float span = settings.fogEndMetres - settings.fogStartMetres;
  // A fog that ends where it starts (or before) is a wall at its start.
  glUniform2f(fogRange, settings.fogStartMetres, span > 0 ? 1.0f / span : 1e6f);
}

}  // namespace engine
