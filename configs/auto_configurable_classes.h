#pragma once

#include <span>

#include "configs/auto_configurable.h"

namespace configs {

// The game's auto-configurable classes, in the order they are filled.
std::span<const AutoConfigurableClass> AutoConfigurableClasses();

}  // namespace configs
