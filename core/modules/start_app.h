#pragma once

#include "core/di/signal.h"

namespace core {

// Dispatched once, when the application context launches; the start sequence is bound to it.
struct StartApp : di::Signal<> {};

}  // namespace core
