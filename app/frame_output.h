#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/loop/loop.h"
#include "engine/platform/sdl_gl_window.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/render/mesh_library.h"
#include "engine/scene/world.h"

namespace vorpelquist {

// Draws the world into the window in each frame's Render stage and shows it; optionally writes
// one frame to a PNG file and asks the loop to stop. Lives as long as the world's loop runs.
class FrameOutput {
 public:
  struct Screenshot {
    std::filesystem::path file;
    int frame = 0;  // the frame after this many have run
  };

  FrameOutput(engine::World& world, engine::SdlGlWindow& window, const std::filesystem::path& fontFolder,
              std::optional<Screenshot> screenshot);
  ~FrameOutput();
  FrameOutput(const FrameOutput&) = delete;
  FrameOutput& operator=(const FrameOutput&) = delete;

  const engine::FrameRenderer& renderer() const { return frames; }
  // Whether the screenshot was written; what went wrong when it was not.
  bool screenshotWritten() const { return written; }
  const std::optional<std::string>& screenshotFailure() const { return failure; }

 private:
  void Render();

  engine::World& world;
  engine::SdlGlWindow& window;
  std::optional<Screenshot> screenshot;
  engine::MeshLibrary meshes;
  engine::FrameRenderer frames;
  engine::Loop::HandlerId renderHandler;
  bool written = false;
  std::optional<std::string> failure;
};

}  // namespace vorpelquist
