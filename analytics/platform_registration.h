#pragma once

#include <memory>

#include "analytics/analytics.h"
#include "core/di/injection_binder.h"

namespace analytics {

// Makes a Platform over the Client the application bound and registers it with the hub: what
// each platform module does while it installs. Throws di::BindingError naming the client when
// none is bound, so that module fails to install, saying why, and registers nothing.
template <class Platform, class Client>
void RegisterPlatformOver(di::InjectionBinder& binder) {
  auto platform = std::make_shared<Platform>(binder.GetInstance<Client>());
  binder.GetInstance<IAnalyticsPlatformRegistry>()->RegisterPlatform(std::move(platform));
}

}  // namespace analytics
