#pragma once

#include <functional>

#include "engine/loop/routine_scheduler.h"
#include "engine/scene/component.h"

namespace core {

// Calls `action` (when non-empty) in the next frame, from a routine that belongs to `owner`: it
// never runs if `owner` is destroyed or its object deactivated first.
engine::RoutineHandle ExecuteInNextFrame(engine::Component& owner, std::function<void()> action);

}  // namespace core
