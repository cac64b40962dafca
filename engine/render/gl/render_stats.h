#pragma once

namespace engine {

// What one renderer's last frame cost: what the GPU was asked to do, and what it was sent.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int meshUploads = 0;  // meshes sent to the GPU this frame (0 in a frame with nothing new)
  int gpuMeshes = 0;    // meshes held on the GPU after the frame
  int sceneWidthPx = 0;   // the pixels the 3D scene was drawn in (a whole frame's; 0: no scene)
  int sceneHeightPx = 0;
};

}  // namespace engine
