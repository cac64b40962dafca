#pragma once

#include <string>

#include "core/di/signal.h"

namespace analytics {

// The Facebook user id, once the service knows who is logged in.
struct FacebookIdReceived : di::Signal<std::string> {};

}  // namespace analytics
