#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/analytics_platform.h"
#include "analytics/parameters.h"

namespace analytics {

// What the game's senders of events use.
class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  // To every platform tagged `tag` or "DebugLog"; an empty tag sends to every platform.
  virtual void TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                                     const ParameterMap& parameters) = 0;
};

// What the platform modules use while they install.
class IAnalyticsPlatformRegistry {
 public:
  virtual ~IAnalyticsPlatformRegistry() = default;
  virtual void RegisterPlatform(std::shared_ptr<IAnalyticsPlatform> platform) = 0;
};

// The hub: one for the application, holding the platforms in registration order. Main thread only.
class Analytics : public IAnalytics, public IAnalyticsPlatformRegistry {
 public:
  static constexpr const char* kDebugLogTag = "DebugLog";

  void TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                             const ParameterMap& parameters) override;
  // Ignored while TestLabDetector says the game runs in a test lab.
  void RegisterPlatform(std::shared_ptr<IAnalyticsPlatform> platform) override;

  const std::vector<std::shared_ptr<IAnalyticsPlatform>>& Platforms() const { return platforms; }

 private:
  // Runs `action` on each platform the tag selects; one that throws is logged and the rest still
  // run. Platforms registered meanwhile wait for the next event.
  void ForPlatforms(const std::function<void(IAnalyticsPlatform&)>& action, const std::string& tag);

  std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms;
};

}  // namespace analytics
