#pragma once

#include <memory>

#include "configs/fetching/config_interfaces.h"
#include "configs/filling/config_type_filler.h"
#include "core/di/injection_binder.h"

namespace configs {

// A filler reading each key from `primary` (the remote fetcher), falling back on `secondary` (the
// local one). Both must outlive it.
std::shared_ptr<ConfigTypeFiller> MakeConfigTypeFiller(IConfigProvider& primary, IConfigProvider& secondary);

// Binds, as values, the ConfigTypeFiller over `primary` and `secondary`, the ConfigurableProvider
// (as IConfigurableProvider and as itself), and one new object of every auto-configurable class the
// modules registered in `binder` (as its own class), each added to the provider, still unfilled. Both
// providers must outlive the bindings.
void BindConfigApplication(di::InjectionBinder& binder, IConfigProvider& primary, IConfigProvider& secondary);

}  // namespace configs
