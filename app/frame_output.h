#pragma once

#include <filesystem>
#include <functional>

#include "engine/loop/loop.h"
#include "engine/platform/sdl_gl_window.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/render/mesh_library.h"
#include "engine/scene/world.h"

namespace vorpelquist {

// Draws the world into the window in each frame's Render stage and shows it. Lives as long as the
// world's loop runs.
class FrameOutput {
 public:
  // Runs after each frame is drawn and before it is shown, with the framebuffer's size in pixels:
  // a screenshot reads the pixels then.
  using AfterDraw = std::function<void(engine::FrameRenderer& renderer, int widthPx, int heightPx)>;

  FrameOutput(engine::World& world, engine::SdlGlWindow& window, const std::filesystem::path& fontFolder,
              AfterDraw afterDraw = nullptr);
  ~FrameOutput();
  FrameOutput(const FrameOutput&) = delete;
  FrameOutput& operator=(const FrameOutput&) = delete;

  const engine::FrameRenderer& renderer() const { return frames; }

 private:
  void Render();

  engine::World& world;
  engine::SdlGlWindow& window;
  AfterDraw afterDraw;
  engine::MeshLibrary meshes;
  engine::FrameRenderer frames;
  engine::Loop::HandlerId renderHandler;
};

}  // namespace vorpelquist
