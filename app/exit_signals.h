#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/di/injection_binder.h"

namespace vorpelquist {

// The signals a run can stop at (--exit-on NAME).
std::vector<std::string> ExitSignalNames();
// Calls `reached` right after the first dispatch of the named signal. False, and nothing is
// bound, for an unknown name or a signal the context does not bind (it can never be dispatched).
bool ListenOnce(std::string_view signalName, di::InjectionBinder& binder, std::function<void()> reached);

}  // namespace vorpelquist
