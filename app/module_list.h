#pragma once

#include <vector>

#include "core/modules/app_context.h"

namespace vorpelquist {

// Every module installer of the game, in discovery order: after the stable priority sort this is
// the order modules install and start in.
std::vector<core::ModuleFactory> DiscoveredModules();

}  // namespace vorpelquist
