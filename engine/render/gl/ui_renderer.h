#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/gl_profile.h"

namespace engine {

class World;
class TextTextureCache;
struct RenderStats;

// Draws the world's UI over whatever the framebuffer already holds (the 3D scene): every active
// canvas in canvas order (sortingOrder, then the order enabled), each graphic over its parents,
// images tinted and filled, texts through SDL_ttf in DejaVu Sans, centred in their rects, all
// faded by their canvas groups. The UI's screen is stretched over the framebuffer it is given.
// Needs a current OpenGL context for its whole life; one Draw is one frame.
class UiRenderer {
 public:
  // Throws std::runtime_error naming the folder, or the font file in it, when there is no font
  // to draw text with: a game that cannot show its labels does not start.
  UiRenderer(GlProfile profile, std::filesystem::path fontFolder);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void Draw(World& world, int widthPx, int heightPx);
  const RenderStats& stats() const;  // of the last Draw
  const TextTextureCache& texts() const;

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace engine
