/*
 * Turns UI texts into one-channel textures and keeps them by text and pixel size. Get looks the
 * pair up; on a miss Rasterise cuts the text with Fit, renders it through SDL_ttf, copies out the
 * alpha and uploads it. Get stamps the entry with the frame counter, which EndFrame advances
 * before it drops stale entries, so EndFrame belongs after the frame's last Get.
 */
#include "engine/render/gl/text_texture_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "engine/ui/utf8.h"

namespace engine {
namespace {

// The font is opened at this size; every lookup sets its own.
constexpr int kOpeningSizePx = 32;

// Bytes of `text`'s first `count` characters, a malformed byte counting as one, as SDL_ttf reads it.
std::size_t BytesOfChars(std::string_view text, int count) {
  std::size_t at = 0;
  for (int i = 0; i < count && at < text.size(); ++i)
    at += std::max<std::size_t>(1, ui::Utf8CharLength(text.substr(at)));
  // The last character may claim more bytes than a cut-off text still has.
  return std::min(at, text.size());
}

}  // namespace

std::size_t TextTextureCache::KeyHash::operator()(KeyView key) const {
  // The multiplication spreads the small size over the whole word, so one text at neighbouring
  // sizes gets widely differing hashes.
  return std::hash<std::string_view>{}(key.text) ^ (static_cast<std::size_t>(key.sizePx) * 0x9E3779B97F4A7C15ull);
}

TextTextureCache::TextTextureCache(const std::filesystem::path& fontFile) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
  font = TTF_OpenFont(fontFile.c_str(), kOpeningSizePx);
  if (!font) {
    // Copied before TTF_Quit, since later library calls may replace the message.
    const std::string why = TTF_GetError();
    TTF_Quit();
    throw std::runtime_error("Cannot open the UI font " + fontFile.string() + ": " + why);
  }
  TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  maxTexturePx = std::max(largest, 64);  // ES 3.0 promises 2048
}

TextTextureCache::~TextTextureCache() {
  entries.clear();
  // The font must be closed while SDL_ttf is still running.
  TTF_CloseFont(font);
  TTF_Quit();
}

// The reference survives later insertions into the map and ends when EndFrame drops the entry. A
// text with nothing to draw is kept as well, with texture 0, so it is not rasterised again on each
// call.
const TextTexture& TextTextureCache::Get(std::string_view text, int sizePx) {
  auto found = entries.find(KeyView{text, sizePx});
  if (found == entries.end()) found = entries.emplace(Key{std::string(text), sizePx}, Rasterise(text, sizePx)).first;
  found->second.lastUsedFrame = frame;
  return found->second.texture;
}

void TextTextureCache::EndFrame() {
  ++frame;
  // With 120 frames to keep, an entry last used in frame 10 goes when the counter reaches 130.
  std::erase_if(entries, [this](const auto& entry) { return entry.second.lastUsedFrame + kKeepFrames <= frame; });
}

TextTextureCache::Entry TextTextureCache::Rasterise(std::string_view text, int sizePx) {
  Entry entry{{}, {}, frame};
  // The size is set before Fit, which measures with the font's current size.
  if (text.empty() || TTF_SetFontSize(font, sizePx) != 0) return entry;
  Fit(text, maxTexturePx);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, fitted.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!surface) return entry;
  // The fit measures as SDL_ttf does, but a malformed text may still run over: cut what does.
  const int width = std::min(surface->w, maxTexturePx);
  const int height = std::min(surface->h, maxTexturePx);
  coverage.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::uint8_t covered = 0;
  SDL_LockSurface(surface);
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by the pitch, which may include padding, while `coverage` is packed tight.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * surface->pitch);
    std::uint8_t* out = coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      out[x] = static_cast<std::uint8_t>(row[x] >> 24);  // ARGB8888: the alpha
      covered |= out[x];
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  if (!covered) return entry;  // blank: nothing worth a texture
  entry.owned = GlTexture::FromRows(width, height, coverage.data());
  entry.texture = {entry.owned.id(), width, height};
  ++uploadCount;
  return entry;
}

void TextTextureCache::Fit(std::string_view text, int limitPx) {
  fitted.clear();
  const int lineSkip = std::max(1, TTF_FontLineSkip(font));
  // A limit of 2048 with a line skip of 40 leaves room for 51 lines.
  const int maxLines = std::max(1, limitPx / lineSkip);
  int lines = 0;
  // `<=` lets a closing '\n' yield its empty last line: "a\n" gives two lines.
  for (std::size_t start = 0; start <= text.size() && lines < maxLines; ++lines) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    line.assign(text.substr(start, end - start));
    int extent = 0, count = 0;
    if (!line.empty() && TTF_MeasureUTF8(font, line.c_str(), limitPx, &extent, &count) == 0)
      line.resize(BytesOfChars(line, count));
    if (lines > 0) fitted += '\n';
    fitted += line;
    start = end + 1;
  }
}

}  // namespace engine
