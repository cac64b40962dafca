#pragma once

#include <string>

#include "core/di/signal.h"

namespace core {

// Dispatched once, when the application context launches; the start sequence is bound to it.
struct StartApp : di::Signal<> {};
// Dispatched when a command of the start sequence fails and stops it, with the command's type
// name: the game cannot get going, and the front end decides how to end.
struct StartAppStopped : di::Signal<std::string> {};

}  // namespace core
