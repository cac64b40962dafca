#pragma once

#include <string_view>

#include "engine/scene/transform.h"
#include "race/level/vorpelquist_level.h"
#include "race/path/level_view_provider.h"

namespace race {

// The level now in the scene, for a race-start command named `command`. Without one the command
// has nothing to act on: that is logged as one error naming the command, and nullptr returned,
// so the command finishes and its list goes on instead of hanging.
VorpelquistLevel* CurrentLevel(const ILevelViewProvider& provider, std::string_view command);

// What the fly and end cameras follow: the player rider's fly-camera anchor, or nullptr while the
// level has no player rider (or its anchor is gone), which leaves the camera without targets.
engine::Transform* FlyCameraAnchor(const VorpelquistLevel& level);

}  // namespace race
