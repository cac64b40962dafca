/*
 * Keeps a Render handler on the world's loop for as long as the object lives; each call draws the
 * world, runs the optional after-draw step and swaps the buffers.
 */
#include "app/frame_output.h"

#include <utility>

#include "content/meshes.h"

namespace vorpelquist {
namespace {

engine::MeshLibrary ContentMeshes() {
  engine::MeshLibrary library;
  content::RegisterMeshes(library);
  return library;
}

}  // namespace

// The handler captures this, so it is registered last, once the members it uses are built.
FrameOutput::FrameOutput(engine::World& world, engine::SdlGlWindow& window, const std::filesystem::path& fontFolder,
                         AfterDraw afterDraw)
    : world(world), window(window), afterDraw(std::move(afterDraw)), meshes(ContentMeshes()),
      frames(window.profile(), meshes, fontFolder),
      renderHandler(world.loop().AddPhaseHandler(engine::FramePhase::Render, [this] { Render(); })) {}

FrameOutput::~FrameOutput() { world.loop().RemovePhaseHandler(renderHandler); }

void FrameOutput::Render() {
  const int width = window.DrawableWidth(), height = window.DrawableHeight();
  if (width <= 0 || height <= 0) return;  // minimised: nothing to draw on
  frames.Render(world, width, height);
  // Must come before the swap, which leaves the back buffer's contents undefined.
  if (afterDraw) afterDraw(frames, width, height);
  window.SwapBuffers();
}

}  // namespace vorpelquist
