#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/di/injection_binder.h"

namespace vorpelquist {

// The signals a run can stop at (--exit-on NAME).
std::vector<std::string> ExitSignalNames();
// Calls `reached` right after the first dispatch of the named signal; false for an unknown name.
bool ListenOnce(std::string_view signalName, di::InjectionBinder& binder, std::function<void()> reached);

}  // namespace vorpelquist
