/*
 * Keeps trail points oldest first behind a count of expired ones. LateUpdate expires old points
 * before recording a new one, even while not emitting, so a stopped trail still fades.
 */
#include "engine/anim/trail_renderer.h"

#include <algorithm>

#include "engine/loop/time.h"
#include "engine/scene/transform.h"

namespace engine {

void TrailRenderer::SetTrailSeconds(float seconds) { lifetime = std::max(seconds, 0.0f); }
void TrailRenderer::SetWidth(float metres) { widthMetres = std::max(metres, 0.0f); }
void TrailRenderer::SetMinVertexDistance(float metres) { spacing = std::max(metres, 0.0f); }

void TrailRenderer::Clear() {
  trail.clear();
  expired = 0;
}

void TrailRenderer::LateUpdate() {
  const double now = time().timeAsDouble();
  while (expired < trail.size() && now - trail[expired].recordedSeconds >= lifetime) ++expired;
  // With 10 points and 5 expired, the front 5 go, so an erase never shifts more points than it
  // removes.
  if (2 * expired >= trail.size()) {
    trail.erase(trail.begin(), trail.begin() + static_cast<std::ptrdiff_t>(expired));
    expired = 0;
  }
  if (!emit) return;
  const Vector3 position = transform().position();
  // With no live point the distance test is skipped, as back() needs one.
  if (expired == trail.size() || Vector3::Distance(position, trail.back().position) >= spacing)
    trail.push_back({position, now});
}

}  // namespace engine
