#include "engine/anim/trail_renderer.h"

#include <algorithm>

#include "engine/loop/time.h"
#include "engine/scene/transform.h"

namespace engine {

void TrailRenderer::SetTrailSeconds(float seconds) { lifetime = std::max(seconds, 0.0f); }
void TrailRenderer::SetWidth(float metres) { widthMetres = std::max(metres, 0.0f); }
void TrailRenderer::SetMinVertexDistance(float metres) { spacing = std::max(metres, 0.0f); }

void TrailRenderer::LateUpdate() {
  const double now = time().timeAsDouble();
  while (!trail.empty() && now - trail.front().recordedSeconds >= lifetime) trail.pop_front();
  if (!emit) return;
  const Vector3 position = transform().position();
  if (trail.empty() || Vector3::Distance(position, trail.back().position) >= spacing)
    trail.push_back({position, now});
}

}  // namespace engine
