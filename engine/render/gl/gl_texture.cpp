/*
 * Uploads rows of single bytes as a one-channel texture and hands its name to an owner that
 * deletes it.
 */
#include "engine/render/gl/gl_texture.h"

namespace engine {

GlTexture GlTexture::FromRows(int widthPx, int heightPx, const void* rows) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are packed tightly; at the default alignment of 4, a row 5 texels wide would be read as 8
  // bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, widthPx, heightPx, 0, GL_RED, GL_UNSIGNED_BYTE, rows);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // The default filter expects mipmaps, and without them the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return GlTexture(id);
}

}  // namespace engine
