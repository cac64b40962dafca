#include "app/frame_output.h"

#include "content/meshes.h"
#include "engine/render/png_file.h"

namespace vorpelquist {
namespace {

engine::MeshLibrary ContentMeshes() {
  engine::MeshLibrary library;
  content::RegisterMeshes(library);
  return library;
}

}  // namespace

FrameOutput::FrameOutput(engine::World& world, engine::SdlGlWindow& window, const std::filesystem::path& fontFolder,
                         std::optional<Screenshot> screenshot)
    : world(world), window(window), screenshot(std::move(screenshot)), meshes(ContentMeshes()),
      frames(window.profile(), meshes, fontFolder),
      renderHandler(world.loop().AddPhaseHandler(engine::FramePhase::Render, [this] { Render(); })) {}

FrameOutput::~FrameOutput() { world.loop().RemovePhaseHandler(renderHandler); }

void FrameOutput::Render() {
  const int width = window.DrawableWidth(), height = window.DrawableHeight();
  if (width <= 0 || height <= 0) return;  // minimised: nothing to draw on
  frames.Render(world, width, height);
  if (screenshot && !written && !failure && world.loop().time().frameCount() == screenshot->frame) {
    std::string whyNot;
    if (engine::WritePng(screenshot->file, width, height, frames.ReadPixels(width, height), whyNot))
      written = true;
    else
      failure = whyNot;
    world.loop().Quit();
  }
  window.SwapBuffers();
}

}  // namespace vorpelquist
