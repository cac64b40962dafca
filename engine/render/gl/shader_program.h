#pragma once

#include <string_view>

#include "engine/render/gl/gl_api.h"
#include "engine/render/gl_profile.h"

namespace engine {

// One linked vertex + fragment program. The bodies carry no version line: the profile's is put in
// front, so one source serves desktop and browser. Needs a current context for its whole life.
class ShaderProgram {
 public:
  // Throws std::runtime_error "Shader program <name> failed: <driver log>" when a stage does not
  // compile or the program does not link.
  ShaderProgram(GlProfile profile, std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  // -1 for a uniform the program lacks (or the compiler dropped as unused); GL ignores -1.
  GLint Uniform(const char* name) const;
  GLuint id() const { return program; }

 private:
  GLuint program = 0;
};

}  // namespace engine
