#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/gl_profile.h"

namespace engine {

class World;
struct RenderStats;

// Draws the world's UI over whatever the framebuffer already holds (the 3D scene): every active
// canvas in canvas order, each graphic over its parents, images tinted and filled, texts through
// SDL_ttf with the DejaVu fonts of `fontFolder`, faded by their canvas groups. Needs a current
// OpenGL context for its whole life; one Draw is one frame.
class UiRenderer {
 public:
  UiRenderer(GlProfile profile, std::filesystem::path fontFolder);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void Draw(World& world, int widthPx, int heightPx);
  const RenderStats& stats() const;  // of the last Draw

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace engine
