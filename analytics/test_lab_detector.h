#pragma once

#include "sdk/system_settings/system_settings.h"

namespace analytics {

// Whether the game runs on a test lab's device, where no analytics should be sent. The flag is
// process-wide so that the hub can read it before any module exists. Main thread only.
class TestLabDetector {
 public:
  static constexpr const char* kSettingName = "firebase.test.lab";

  static bool IsRunningInTestLab() { return runningInTestLab; }
  // Reads the system setting, logs "Running in test lab = " and its value, and sets the flag to
  // whether it is "true". A failure to read propagates and leaves the flag as it was.
  static void Detect(const sdk::SystemSettings& settings);

 private:
  static inline bool runningInTestLab = false;
};

}  // namespace analytics
