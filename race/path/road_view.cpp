/*
 * Looks the spline up once at start; a road without one logs an error and keeps length 0.
 */
#include "race/path/road_view.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"

namespace race {

void RoadView::OnStart() {
  path = gameObject().GetComponentInChildren<engine::SplinePath>(true);
  if (!path) {
    engine::Log::Error("The road '{0}' has no spline path among its children", gameObject().name());
    return;
  }
  length = path->length();
}

}  // namespace race
