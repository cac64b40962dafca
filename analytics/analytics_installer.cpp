/*
 * Binds one hub object under both interfaces, so platforms registered through one receive the
 * events sent through the other.
 */
#include "analytics/analytics_installer.h"

#include "analytics/analytics.h"

namespace analytics {

void AnalyticsInstaller::ExecuteAfterBind() {
  auto hub = std::make_shared<Analytics>();
  injectionBinder().Bind<IAnalytics>().ToValue(hub).CrossContext();
  injectionBinder().Bind<IAnalyticsPlatformRegistry>().ToValue(hub).CrossContext();
}

}  // namespace analytics
