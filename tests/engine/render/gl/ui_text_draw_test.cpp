#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/gl/text_texture_cache.h"
#include "tests/engine/render/gl/ui_draw_fixture.h"

namespace engine {
namespace {

using testing_support::At;
using testing_support::UiDrawTest;

struct LitPixels {
  int inside = 0;
  int outside = 0;
  int red = 0;  // lit pixels of red alone
};

// The pixels lit over the black frame, inside and outside `rectPx`.
LitPixels CountLit(const Rect& rectPx, int widthPx, int heightPx) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(widthPx) * heightPx * 4);
  glReadPixels(0, 0, widthPx, heightPx, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  LitPixels lit;
  for (int y = 0; y < heightPx; ++y) {
    for (int x = 0; x < widthPx; ++x) {
      const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * widthPx + x) * 4];
      if (std::max({p[0], p[1], p[2]}) < 40) continue;
      ++(rectPx.Contains({x + 0.5f, y + 0.5f}) ? lit.inside : lit.outside);
      if (p[1] == 0 && p[2] == 0) ++lit.red;
    }
  }
  return lit;
}

TEST_F(UiDrawTest, ATextDrawsInsideItsRectInItsColour) {
  auto& canvas = MakeCanvas();
  auto& label = MakeText("Label", canvas, {40, 20}, {120, 60}, "Hg 42", 32);
  DrawFrame();
  const Rect rect{40, 20, 120, 60};
  LitPixels lit = CountLit(rect, kWidthPx, kHeightPx);
  EXPECT_GT(lit.inside, 100);
  EXPECT_EQ(lit.outside, 0);
  EXPECT_EQ(lit.red, 0);  // white glyphs
  // Glyphs leave gaps: a text is not a filled box.
  EXPECT_LT(lit.inside, 120 * 60 / 2);
  EXPECT_EQ(At(41, 21), (testing_support::Pixel{0, 0, 0, 255}));

  label.SetColor(Color(1, 0, 0, 1));
  DrawFrame();
  const LitPixels red = CountLit(rect, kWidthPx, kHeightPx);
  EXPECT_EQ(red.red, red.inside);  // the same glyphs, tinted
  EXPECT_EQ(red.inside, lit.inside);

  // Colour tags are not drawn as text.
  label.SetColor(Color::White());
  label.SetText("<color=green>Hg</color> 42");
  DrawFrame();
  EXPECT_EQ(CountLit(rect, kWidthPx, kHeightPx).inside, lit.inside);

  // A transparent text is there but unseen.
  label.SetColor(Color(1, 1, 1, 0));
  DrawFrame();
  lit = CountLit(rect, kWidthPx, kHeightPx);
  EXPECT_EQ(lit.inside + lit.outside, 0);
}

TEST_F(UiDrawTest, ALargerFontDrawsMore) {
  auto& canvas = MakeCanvas();
  auto& label = MakeText("Label", canvas, {0, 0}, {200, 100}, "Ag", 16);
  DrawFrame();
  const int small = CountLit({0, 0, 200, 100}, kWidthPx, kHeightPx).inside;
  label.SetFontSize(48);
  DrawFrame();
  EXPECT_GT(CountLit({0, 0, 200, 100}, kWidthPx, kHeightPx).inside, small * 4);
}

TEST_F(UiDrawTest, ATextIsUploadedOnceAndAgainOnlyWhenItChanges) {
  auto& canvas = MakeCanvas();
  auto& label = MakeText("Label", canvas, {0, 0}, {200, 100}, "Same", 24);
  const TextTextureCache& texts = renderer->texts();
  for (int frame = 0; frame < 3; ++frame) DrawFrame();
  EXPECT_EQ(texts.uploads(), 1u);
  label.SetColor(Color(0, 1, 0, 1));  // the colour is the shader's: the same texture
  label.transform().SetLocalScale({2, 2, 1});  // and so are the rect's motions
  DrawFrame();
  EXPECT_EQ(texts.uploads(), 1u);
  label.SetText("Other");
  DrawFrame();
  EXPECT_EQ(texts.uploads(), 2u);
  label.SetFontSize(30);
  DrawFrame();
  EXPECT_EQ(texts.uploads(), 3u);
  // Two labels saying the same share its texture.
  MakeText("Twin", canvas, {0, 0}, {100, 50}, "Other", 30);
  DrawFrame();
  EXPECT_EQ(texts.uploads(), 3u);
  EXPECT_EQ(texts.size(), 3u);  // the unused ones are kept a while
}

TEST_F(UiDrawTest, TextsNotDrawnForAWhileAreDropped) {
  auto& canvas = MakeCanvas();
  auto& counter = MakeText("Counter", canvas, {0, 0}, {200, 100}, "", 24);
  auto& steady = MakeText("Steady", canvas, {0, 0}, {200, 100}, "Steady", 24);
  // A counter that changes every frame holds no more than the frames a texture is kept.
  const int frames = static_cast<int>(TextTextureCache::kKeepFrames) * 3;
  for (int frame = 0; frame < frames; ++frame) {
    counter.SetText(std::to_string(frame));
    DrawFrame();
  }
  const TextTextureCache& texts = renderer->texts();
  EXPECT_LE(texts.size(), TextTextureCache::kKeepFrames + 1);
  EXPECT_EQ(texts.uploads(), static_cast<std::uint64_t>(frames) + 1);  // "Steady" once
  // Hidden for long enough, a text is dropped and made again when it shows.
  steady.gameObject().SetActive(false);
  counter.SetText("still");
  for (std::uint64_t frame = 0; frame < TextTextureCache::kKeepFrames; ++frame) DrawFrame();
  EXPECT_EQ(texts.size(), 1u);
  steady.gameObject().SetActive(true);
  DrawFrame();
  EXPECT_EQ(texts.uploads(), static_cast<std::uint64_t>(frames) + 3);
}

TEST_F(UiDrawTest, EmptyBlankAndHugeTextsDrawWithinBounds) {
  auto& canvas = MakeCanvas();
  auto& label = MakeText("Label", canvas, {0, 0}, {200, 100}, "", 24);
  DrawFrame();
  EXPECT_EQ(renderer->stats().drawCalls, 0);
  EXPECT_EQ(renderer->texts().uploads(), 0u);
  label.SetText("   ");
  DrawFrame();
  EXPECT_EQ(renderer->stats().drawCalls, 0);

  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  struct Huge {
    const char* what;
    std::string text;
    int drawCalls;
  };
  std::string manyLines;
  for (int i = 0; i < 2000; ++i) manyLines += "WWWWWWWWWWWWWWWWWWWW\n";
  const Huge huge[] = {
      {"a long line", std::string(10000, 'W'), 1},
      {"many lines", manyLines, 1},
      {"a glyph below the largest texture", std::string(10000, '\n') + "W", 0},
  };
  for (const Huge& c : huge) {
    label.SetText(c.text);
    label.SetFontSize(200);
    DrawFrame();
    EXPECT_EQ(renderer->stats().drawCalls, c.drawCalls) << c.what;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
  }
  // A font far beyond the largest glyphs drawn scales the largest up.
  label.SetText("W");
  label.SetFontSize(1e6f);
  DrawFrame();
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // Sizes no font has draw nothing.
  constexpr float kNoSizes[] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                                -24.0f, 0.5f};
  for (const float size : kNoSizes) {
    label.SetFontSize(size);
    DrawFrame();
    EXPECT_EQ(renderer->stats().drawCalls, 0) << size;
  }
  // Malformed UTF-8 is drawn as far as it reads.
  label.SetText("\xff\xfe bad \xc3");
  label.SetFontSize(24);
  DrawFrame();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace engine
