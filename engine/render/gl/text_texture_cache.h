#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_texture.h"

struct _TTF_Font;  // SDL_ttf's TTF_Font

namespace engine {

// A text's glyphs as white coverage (the red channel) for the shader to tint, so one texture
// serves every colour of the text.
struct TextTexture {
  GLuint texture = 0;  // 0: nothing to draw (an empty or blank text)
  int widthPx = 0;
  int heightPx = 0;
};

// The textures of the texts the UI draws, one per distinct (text, size), rasterised by SDL_ttf
// and uploaded the first time a frame asks for it, then kept while frames go on asking. One not
// asked for in kKeepFrames frames is dropped, so a label that changes every frame (a timer) holds
// at most that many. Lines break at '\n' and are centred; what lies beyond the largest texture the
// driver takes is cut off. Needs the current OpenGL context for its whole life.
class TextTextureCache {
 public:
  static constexpr std::uint64_t kKeepFrames = 120;

  // Opens the font file; throws std::runtime_error naming it when it cannot.
  explicit TextTextureCache(const std::filesystem::path& fontFile);
  ~TextTextureCache();
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  // The texture of `text` at `sizePx` (1 and above) for this frame.
  const TextTexture& Get(std::string_view text, int sizePx);
  // Ends the frame: drops the textures that went unused for kKeepFrames frames.
  void EndFrame();

  std::size_t size() const { return entries.size(); }
  std::uint64_t uploads() const { return uploadCount; }  // textures made since construction

 private:
  struct Key {
    std::string text;
    int sizePx;
  };
  struct KeyView {
    std::string_view text;
    int sizePx;
  };
  // Transparent, so a frame looks its texts up without copying them.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(KeyView key) const;
    std::size_t operator()(const Key& key) const { return (*this)(KeyView{key.text, key.sizePx}); }
  };
  struct KeyEqual {
    using is_transparent = void;
    static KeyView View(const Key& key) { return {key.text, key.sizePx}; }
    static KeyView View(KeyView key) { return key; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return View(a).sizePx == View(b).sizePx && View(a).text == View(b).text;
    }
  };
  struct Entry {
    GlTexture owned;
    TextTexture texture;
    std::uint64_t lastUsedFrame;
  };

  Entry Rasterise(std::string_view text, int sizePx);
  // `text` cut to fit a square of `limitPx` at the font's current size, into `fitted`.
  void Fit(std::string_view text, int limitPx);

  _TTF_Font* font;
  int maxTexturePx;
  std::unordered_map<Key, Entry, KeyHash, KeyEqual> entries;
  std::uint64_t frame = 0;
  std::uint64_t uploadCount = 0;
  std::string fitted;                  // scratch of Rasterise, kept for its capacity
  std::string line;                    // scratch of Fit
  std::vector<std::uint8_t> coverage;  // scratch of Rasterise
};

}  // namespace engine
