/*
 * Builds one GL program from two shader bodies, or throws with the driver's log in the message.
 * The constructor compiles the vertex stage, then the fragment stage, then links both and lets the
 * stages go. A throwing constructor never reaches the destructor, so each failed compile or link
 * deletes the GL objects made so far before it throws.
 */
#include "engine/render/gl/shader_program.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  GLsizei written = 0;
  if (length > 0) {
    if (isProgram) {
      glGetProgramInfoLog(object, length, &written, log.data());
    } else {
      glGetShaderInfoLog(object, length, &written, log.data());
    }
  }
  // GL counts the closing null in the queried length but not in `written`: a log of 10 characters
  // reports 11 and is cut back to 10 here.
  log.resize(static_cast<std::size_t>(written));
  while (!log.empty() && (log.back() == '\n' || log.back() == '\0')) log.pop_back();
  return log.empty() ? "no log" : log;
}

// The compiled stage, or 0 with `log` set.
GLuint Compile(GLenum stage, GlProfile profile, std::string_view body, std::string& log) {
  const std::string_view version = ShaderVersionLine(profile);
  const GLchar* parts[] = {version.data(), body.data()};
  // Explicit lengths, because a string_view need not end in a null.
  const GLint lengths[] = {static_cast<GLint>(version.size()), static_cast<GLint>(body.size())};
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 2, parts, lengths);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  log = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

ShaderProgram::ShaderProgram(GlProfile profile, std::string_view name, std::string_view vertexBody,
                             std::string_view fragmentBody) {
  const auto fail = [&](const std::string& log) {
    return std::runtime_error("Shader program " + std::string(name) + " failed: " + log);
  };
  std::string log;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, profile, vertexBody, log);
  if (vertex == 0) throw fail(log);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, profile, fragmentBody, log);
  if (fragment == 0) {
    glDeleteShader(vertex);
    throw fail(log);
  }
  program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // The program keeps what it linked; the stages are only needed until then.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    log = InfoLog(program, true);
    // The stages were only marked for deletion while attached; deleting the program frees them
    // too.
    glDeleteProgram(program);
    throw fail(log);
  }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program); }

void ShaderProgram::Use() const { glUseProgram(program); }

// Asks the driver on each call, so SkyPass and UiQuadBatch look their locations up once, at
// construction.
GLint ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program, name); }

}  // namespace engine
