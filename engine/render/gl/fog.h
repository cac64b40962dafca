#pragma once

#include <string>

#include "engine/math/vector3.h"
#include "engine/render/gl/shader_program.h"

namespace engine {

struct CameraMatrices;
struct SceneRenderSettings;

// The distance fog every surface of the scene gets, towards the sky's horizon colour: a GLSL
// function for fragment shaders, `vec3 Fogged(vec3 color, vec3 worldPosition)`, and its uniforms.
std::string WithFog(const char* fragmentBody);

// Whether a world sphere would show as nothing but fog over a sky of the same colour: all of it at
// or past where the fog is whole, and none of it above the camera (the sky behind a point below
// the camera is the horizon colour, the fog's own). Leaving such a sphere out changes no pixel.
bool HiddenInFog(const CameraMatrices& camera, const SceneRenderSettings& settings, const Vector3& centre,
                 float radius);

class FogUniforms {
 public:
  explicit FogUniforms(const ShaderProgram& program);
  void Set(const CameraMatrices& camera, const SceneRenderSettings& settings) const;  // program in use

 private:
  GLint cameraPosition, fogColor, fogRange;
};

}  // namespace engine
