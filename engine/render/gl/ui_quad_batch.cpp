/*
 * Gathers a frame's tinted rectangles on the CPU and draws them from a single vertex upload. Begin
 * empties the lists and sets the pixel-to-clip scale, Add turns a rectangle into six vertices and
 * extends the last run or opens a new one, and Draw issues one call per run. Begin has to come
 * before the first Add, which uses its scale at once. Draw leaves the lists filled; the next Begin
 * clears them.
 */
#include "engine/render/gl/ui_quad_batch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/gl/render_stats.h"

namespace engine {
namespace {

// The locations must match the attribute calls in the constructor. Positions arrive in clip space,
// so nothing is transformed here.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 tint;
out vec2 vUv;
out vec4 vTint;
void main() {
  vUv = uv;
  vTint = tint;
  gl_Position = vec4(position, 0.0, 1.0);
}
)";

// Coverage lives in the red channel: a text's glyphs, or the plain quads' one white texel.
constexpr const char* kFragmentBody = R"(
in vec2 vUv;
in vec4 vTint;
uniform sampler2D coverage;
out vec4 fragColor;
void main() {
  fragColor = vec4(vTint.rgb, vTint.a * texture(coverage, vUv).r);
}
)";

std::uint8_t ToByte(float channel) {
  // Clamped first, because 1.2 would give 306 and wrap to 50 in a byte; 0.5 gives 127.5 and rounds
  // to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

UiQuadBatch::UiQuadBatch(GlProfile profile)
    : program(profile, "UiQuads", kVertexBody, kFragmentBody), coverageUniform(program.Uniform("coverage")) {
  const std::uint8_t full = 255;
  white = GlTexture::FromRows(1, 1, &full);
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // Each pointer call records the buffer bound at that moment into the bound vertex array, so both
  // are bound before this runs.
  const auto attribute = [](GLuint index, GLint size, GLenum type, GLboolean normalised, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalised, sizeof(Vertex), reinterpret_cast<void*>(offset));
  };
  attribute(0, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, x));
  attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, u));
  attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, rgba));  // 0..255 read as 0..1
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

UiQuadBatch::~UiQuadBatch() {
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
}

void UiQuadBatch::Begin(int widthPx, int heightPx) {
  vertices.clear();
  runs.clear();
  // At a width of 800 the scale is 0.0025, so pixel 400 lands on 0 and pixel 800 on 1 once Add
  // subtracts 1. An empty framebuffer gets scale 0 instead of a division by zero.
  pixelToClipX = widthPx > 0 ? 2.0f / static_cast<float>(widthPx) : 0;
  pixelToClipY = heightPx > 0 ? 2.0f / static_cast<float>(heightPx) : 0;
}

void UiQuadBatch::Add(const Rect& rectPx, const Color& color, GLuint texture) {
  // Replaced before the run test below, so neighbouring plain quads share a run.
  if (texture == 0) texture = white.id();
  const float left = rectPx.x * pixelToClipX - 1, right = rectPx.XMax() * pixelToClipX - 1;
  const float bottom = rectPx.y * pixelToClipY - 1, top = rectPx.YMax() * pixelToClipY - 1;
  const std::uint8_t r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b), a = ToByte(color.a);
  // v is 1 at the bottom and 0 at the top, which puts the texture's first row uppermost.
  const Vertex lowLeft{left, bottom, 0, 1, {r, g, b, a}}, lowRight{right, bottom, 1, 1, {r, g, b, a}};
  const Vertex highLeft{left, top, 0, 0, {r, g, b, a}}, highRight{right, top, 1, 0, {r, g, b, a}};
  // Only the last run is compared: textures A, B, A make three runs, since joining the two A's
  // would change what lies over what.
  if (runs.empty() || runs.back().texture != texture)
    runs.push_back({texture, static_cast<GLsizei>(vertices.size()), 0});
  vertices.insert(vertices.end(), {lowLeft, lowRight, highRight, lowLeft, highRight, highLeft});
  runs.back().vertexCount += 6;
}

void UiQuadBatch::Draw(RenderStats& stats) {
  if (vertices.empty()) return;
  const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST), cullFace = glIsEnabled(GL_CULL_FACE);
  const GLboolean blend = glIsEnabled(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour blends over the scene; alpha accumulates coverage, so a read-back frame stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  program.Use();
  glUniform1i(coverageUniform, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // Fresh storage each frame: writing into the last frame's would wait until the GPU has drawn it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STREAM_DRAW);
  for (const Run& run : runs) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, run.firstVertex, run.vertexCount);
    ++stats.drawCalls;
    stats.triangles += run.vertexCount / 3;
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  // Only these three switches are put back. The blend function, the program and the last texture
  // stay as set here, so later drawing has to set its own.
  if (depthTest) glEnable(GL_DEPTH_TEST);
  if (cullFace) glEnable(GL_CULL_FACE);
  if (!blend) glDisable(GL_BLEND);
}

}  // namespace engine
