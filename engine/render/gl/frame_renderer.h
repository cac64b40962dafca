#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/gl/render_stats.h"
#include "engine/render/gl_profile.h"

namespace engine {

class MeshLibrary;
class ScaledSceneTarget;
class SceneRenderer;
class UiRenderer;
class World;

// One whole frame into the current framebuffer: cleared, the 3D scene through the first active
// and enabled camera in the world (none: only the clear colour), at the resolution scale of the
// world's quality level (QualityOf) and stretched over the framebuffer, then the UI over it. The
// platform's loop calls Render once per frame. Needs a current OpenGL context for its whole
// life; the mesh library must outlive it.
class FrameRenderer {
 public:
  FrameRenderer(GlProfile profile, const MeshLibrary& library, std::filesystem::path fontFolder);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  void Render(World& world, int widthPx, int heightPx);
  // The framebuffer as RGBA8, the top row first (the order image files keep); empty for an
  // empty size.
  std::vector<std::uint8_t> ReadPixels(int widthPx, int heightPx) const;
  const RenderStats& stats() const { return total; }  // of the last Render, both passes

  SceneRenderer& scene() { return *sceneRenderer; }  // its settings set the environment's look
  UiRenderer& ui() { return *uiRenderer; }

 private:
  struct CameraSearch;

  std::unique_ptr<SceneRenderer> sceneRenderer;
  std::unique_ptr<UiRenderer> uiRenderer;
  std::unique_ptr<CameraSearch> cameras;
  std::unique_ptr<ScaledSceneTarget> scaledScene;
  RenderStats total;
};

}  // namespace engine
