#pragma once

#include <memory>

#include "engine/render/gl/render_stats.h"
#include "engine/render/gl/scene_render_settings.h"
#include "engine/render/gl_profile.h"

namespace engine {

class Camera;
struct CameraMatrices;
class MeshLibrary;
class World;

// Draws a world's 3D scene as a camera sees it: its active mesh renderers lit by one sun and
// the ambient light, flat-shaded, each material's colour and emission, fogged towards the
// horizon; the sky gradient behind them; then the trails and particles, blended over; fog and
// particles as the world's quality level has them (QualityOf). One Draw
// is one frame into the current framebuffer (it clears only the depth). Meshes go to the GPU
// once each and leave it when nothing holds them any more. Needs a current OpenGL context for
// its whole life; the mesh library must outlive it.
class SceneRenderer {
 public:
  SceneRenderer(GlProfile profile, const MeshLibrary& library);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void Draw(World& world, const Camera& camera, int widthPx, int heightPx);
  const RenderStats& stats() const { return last; }  // of the last Draw

  SceneRenderSettings& settings() { return look; }
  const SceneRenderSettings& settings() const { return look; }

 private:
  struct Passes;

  // Hands this frame's renderers to the passes; particle effects only with `particles`.
  void Gather(World& world, const CameraMatrices& camera, const SceneRenderSettings& drawn, bool particles);

  const MeshLibrary& library;
  std::unique_ptr<Passes> passes;
  SceneRenderSettings look;
  RenderStats last;
};

}  // namespace engine
