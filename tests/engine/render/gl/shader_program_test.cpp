/*
 * Compiles and links small shader programs in a real OpenGL context: one good, whose uniforms are
 * then looked up, and several broken, whose exceptions must carry the failing stage's name and the
 * driver's log. Both tests open a window first, since the context and the profile handed to
 * ShaderProgram come from it.
 */
#include "engine/render/gl/shader_program.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/gl_window.h"

namespace engine {
namespace {

// `offset` feeds both outputs, so the linker can't drop it as unused and its location stays 0 or
// above.
constexpr const char* kVertex = R"(
in vec3 position;
out vec3 tint;
uniform vec3 offset;
void main() {
  tint = position + offset;
  gl_Position = vec4(position + offset, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec3 tint;
out vec4 colour;
void main() { colour = vec4(tint, 1.0); }
)";

class ShaderProgramTest : public testing_support::GlWindowTest {};

TEST_F(ShaderProgramTest, AGoodProgramLinksAndFindsItsUniforms) {
  OpenWindow(16, 16);
  // A skip inside OpenWindow only leaves that helper, so the test has to return itself before it
  // uses `window`.
  if (IsSkipped()) return;
  const ShaderProgram program(window->profile(), "Good", kVertex, kFragment);
  EXPECT_NE(program.id(), 0u);
  program.Use();
  EXPECT_GE(program.Uniform("offset"), 0);
  EXPECT_EQ(program.Uniform("missing"), -1);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

struct BrokenCase {
  const char* what;
  const char* vertex;
  const char* fragment;
  const char* logMentions;  // the stage or step the driver's log is about
};

TEST_F(ShaderProgramTest, ABrokenProgramThrowsWithTheDriversLog) {
  OpenWindow(16, 16);
  if (IsSkipped()) return;
  const BrokenCase cases[] = {
      {"vertex syntax", "void main() { gl_Position = vec4(1.0) }", kFragment, "vertex shader: "},
      {"fragment type", kVertex, "in vec3 tint; out vec4 colour; void main() { colour = tint; }", "fragment shader: "},
      // Each stage compiles alone; the stages disagree on the varying's type, which only linking finds.
      {"link mismatch", kVertex, "in vec4 tint; out vec4 colour; void main() { colour = tint; }", ""},
  };
  for (const BrokenCase& broken : cases) {
    SCOPED_TRACE(broken.what);
    try {
      ShaderProgram program(window->profile(), "Broken", broken.vertex, broken.fragment);
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
      const std::string message = error.what();
      const std::string prefix = std::string("Shader program Broken failed: ") + broken.logMentions;
      // Searching backwards from position 0 can match only at the start, so this asks whether the
      // message begins with the prefix. The link case names no stage, so its prefix ends at
      // "failed: ".
      EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
      EXPECT_GT(message.size(), prefix.size() + 8) << "the driver's log is missing: " << message;
    }
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace engine
