#pragma once

#include <string>

#include "engine/render/gl/shader_program.h"

namespace engine {

struct CameraMatrices;
struct SceneRenderSettings;

// The distance fog every surface of the scene gets, towards the sky's horizon colour: a GLSL
// function for fragment shaders, `vec3 Fogged(vec3 color, vec3 worldPosition)`, and its uniforms.
std::string WithFog(const char* fragmentBody);

class FogUniforms {
 public:
  explicit FogUniforms(const ShaderProgram& program);
  void Set(const CameraMatrices& camera, const SceneRenderSettings& settings) const;  // program in use

 private:
  GLint cameraPosition, fogColor, fogRange;
};

}  // namespace engine
