/*
 * Turns a system setting into the process-wide test-lab flag; an absent or differently written
 * value, such as "True", clears it.
 */
#include "analytics/test_lab_detector.h"

#include "engine/log/log.h"

namespace analytics {

void TestLabDetector::Detect(const sdk::SystemSettings& settings) {
  const auto value = settings.GetString(kSettingName);
  engine::Log::Info("Running in test lab = " + value.value_or(""));
  runningInTestLab = value == "true";
}

}  // namespace analytics
