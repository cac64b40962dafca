#pragma once

namespace engine {

// What the renderer did in its last frame.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int meshUploads = 0;
};

}  // namespace engine
