/*
 * Draws a frame in a fixed order: clear, 3D scene, stretch to full size if the scene was drawn
 * smaller, then UI. The UI comes last and at full size, so the resolution scale does not blur it.
 * The counts are gathered along the way, starting from the scene's and adding the stretch and the
 * UI.
 */
#include "engine/render/gl/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/camera/camera.h"
#include "engine/render/gl/active_object_walk.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/scaled_scene_target.h"
#include "engine/render/gl/scene_renderer.h"
#include "engine/render/gl/ui_renderer.h"
#include "engine/render/quality_settings.h"

namespace engine {

// Finds the camera to draw through. Its walk lives as long as the renderer, so the roots it keeps
// carry over from frame to frame.
struct FrameRenderer::CameraSearch {
  // The first active and enabled camera in scene and tree order, or nullptr.
  const Camera* First(World& world) {
    const Camera* found = nullptr;
    walk.Run(world, [&](GameObject& object) {
      for (const auto& part : object.components()) {
        if (!part->isActiveAndEnabled()) continue;
        if (const auto* camera = dynamic_cast<const Camera*>(part.get())) {
          found = camera;
          // Returning false ends the whole walk, so no later object can replace this camera.
          return false;
        }
      }
      return true;
    });
    return found;
  }

  ActiveObjectWalk walk;
};

FrameRenderer::FrameRenderer(GlProfile profile, const MeshLibrary& library, std::filesystem::path fontFolder)
    : sceneRenderer(std::make_unique<SceneRenderer>(profile, library)),
      uiRenderer(std::make_unique<UiRenderer>(profile, std::move(fontFolder))),
      cameras(std::make_unique<CameraSearch>()), scaledScene(std::make_unique<ScaledSceneTarget>(profile)) {}

// Defined here, where the types held by unique_ptr are complete; their deletion needs that.
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::Render(World& world, int widthPx, int heightPx) {
  // Reset before the size check, so a skipped frame reports no leftover counts.
  total = {};
  if (widthPx <= 0 || heightPx <= 0) return;
  glViewport(0, 0, widthPx, heightPx);
  // A clear obeys the scissor rectangle and the colour mask, so both are opened up first.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);  // a clear leaves masked buffers alone
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (const Camera* camera = cameras->First(world)) {
    const float scale = QualityOf(world).resolutionScale;
    // At a scale of 0.75, 1001 pixels become 751. The lower bound of 1 keeps a tiny window from
    // getting an empty target.
    const int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(widthPx) * scale)));
    const int sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(heightPx) * scale)));
    // A scale of 1 or more draws straight into the framebuffer at its own size, so the scene is
    // never drawn larger than the window.
    const bool scaled = sceneWidth < widthPx || sceneHeight < heightPx;
    if (scaled) scaledScene->Begin(sceneWidth, sceneHeight);
    sceneRenderer->Draw(world, *camera, scaled ? sceneWidth : widthPx, scaled ? sceneHeight : heightPx);
    // This replaces the whole struct, so the stretch's counts and the scene's size are filled in
    // afterwards.
    total = sceneRenderer->stats();
    if (scaled) {
      scaledScene->End(widthPx, heightPx);
      ++total.drawCalls;
      // The stretch is counted as one triangle.
      total.triangles += 1;
    }
    total.sceneWidthPx = scaled ? sceneWidth : widthPx;
    total.sceneHeightPx = scaled ? sceneHeight : heightPx;
  }
  uiRenderer->Draw(world, widthPx, heightPx);
  const RenderStats& ui = uiRenderer->stats();
  total.drawCalls += ui.drawCalls;
  total.triangles += ui.triangles;
}

// Reads the pixels, then swaps rows in place from both ends: of 5 rows, 0 trades with 4 and 1 with
// 3, while row 2 stays. The read waits for the GPU to finish drawing, so it is costly in a running
// loop.
std::vector<std::uint8_t> FrameRenderer::ReadPixels(int widthPx, int heightPx) const {
  if (widthPx <= 0 || heightPx <= 0) return {};
  const auto rowBytes = static_cast<std::size_t>(widthPx) * 4;
  std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(heightPx));
  glPixelStorei(GL_PACK_ALIGNMENT, 4);  // RGBA rows are whole words: no padding
  glReadPixels(0, 0, widthPx, heightPx, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL reads from the bottom row up.
  for (std::size_t top = 0, bottom = static_cast<std::size_t>(heightPx) - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                     pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                     pixels.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
  return pixels;
}

}  // namespace engine
