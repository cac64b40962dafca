#pragma once

#include <utility>

#include "engine/render/gl/gl_api.h"

namespace engine {

// One OpenGL texture name, deleted with its owner. Move-only; needs the context it was made in.
class GlTexture {
 public:
  GlTexture() = default;
  explicit GlTexture(GLuint id) : name(id) {}
  ~GlTexture() {
    if (name) glDeleteTextures(1, &name);
  }
  GlTexture(GlTexture&& other) noexcept : name(std::exchange(other.name, 0)) {}
  GlTexture& operator=(GlTexture&& other) noexcept {
    std::swap(name, other.name);
    return *this;
  }

  GLuint id() const { return name; }

  // A texture of one byte a texel (a text's coverage), rows top first, sampled smoothly; the
  // first row is texture coordinate v = 0.
  static GlTexture FromRows(int widthPx, int heightPx, const void* rows);


 private:
  GLuint name = 0;
};

}  // namespace engine
