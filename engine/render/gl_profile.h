#pragma once

#include <string_view>

namespace engine {

// The OpenGL flavour a context speaks. The renderer keeps to what both offer (OpenGL ES 3.0, which
// is WebGL 2), so one shader source serves both behind its version line.
enum class GlProfile {
  DesktopCore33,  // OpenGL 3.3 core: desktop windows
  Es30,           // OpenGL ES 3.0: browsers (WebGL 2) and phones
};

// The first lines of every shader for that profile.
constexpr std::string_view ShaderVersionLine(GlProfile profile) {
  return profile == GlProfile::Es30 ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

}  // namespace engine
