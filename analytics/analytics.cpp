/*
 * Fans each event out to the registered platforms that its tag selects. Senders and platform
 * modules meet only in the platform list, so an event reaches just the platforms registered before
 * it was sent.
 */
#include "analytics/analytics.h"

#include <algorithm>
#include <exception>

#include "analytics/test_lab_detector.h"
#include "engine/log/log.h"

namespace analytics {
namespace {

bool Selects(const IAnalyticsPlatform& platform, const std::string& tag) {
  if (tag.empty()) return true;
  const auto& tags = platform.Tags();
  // With tag "A", platforms tagged "A" or "DebugLog" get the event and one tagged only "B" does
  // not.
  return std::find(tags.begin(), tags.end(), tag) != tags.end() ||
         std::find(tags.begin(), tags.end(), Analytics::kDebugLogTag) != tags.end();
}

}  // namespace

void Analytics::TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                                      const ParameterMap& parameters) {
  ForPlatforms([&](IAnalyticsPlatform& platform) { platform.TrackGameEvent(eventName, parameters); }, tag);
}

void Analytics::RegisterPlatform(std::shared_ptr<IAnalyticsPlatform> platform) {
  // Platforms turned away here never enter the list; if it stays empty, events end in the warning
  // in ForPlatforms.
  if (TestLabDetector::IsRunningInTestLab() || !platform) return;
  platforms.push_back(std::move(platform));
}

void Analytics::ForPlatforms(const std::function<void(IAnalyticsPlatform&)>& action, const std::string& tag) {
  if (platforms.empty()) {
    engine::Log::Warning("No analytics platforms connected");
    return;
  }
  // A copy: a platform may register another while it handles the event.
  const auto current = platforms;
  for (const auto& platform : current) {
    try {
      // The tag test is inside the try as well, so a platform that throws from Tags() does not
      // stop the others.
      if (Selects(*platform, tag)) action(*platform);
    } catch (const std::exception& error) {
      engine::Log::Exception(error);
    } catch (...) {
      engine::Log::Exception(std::current_exception());
    }
  }
}

}  // namespace analytics
