#pragma once

#include <string>

#include "core/di/signal.h"

namespace sounds {

// A player changed a sound setting from its toggle: "Music", "Sounds" or "Vibrations", and its
// new value. For analytics and whoever else wants to know; the sounds themselves do not listen.
struct SettingsChanged : di::Signal<std::string, bool> {};

}  // namespace sounds
