#pragma once

#include <string>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/input/touch_input.h"
#include "engine/loop/clock.h"
#include "engine/loop/loop.h"
#include "engine/platform/platform.h"
#include "tests/engine/platform/temp_folder.h"

namespace engine::testing_support {

// A frame loop on a manual clock with touch input on the headless screen (1080x1920 px, 440 dpi).
// `events` records every finger event as "Down 0 (x,y)": the event, the finger's index and its
// screen position.
class TouchTest : public ::testing::Test {
 protected:
  TouchTest() {
    Record(FingerEvent::Down, "Down");
    Record(FingerEvent::Update, "Update");
    Record(FingerEvent::Up, "Up");
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) loop.Tick();
  }

  // The fingers each event of the last frames carried, in order.
  std::vector<Finger> delivered;
  std::vector<std::string> events;
  engine::testing::TempFolder dataFolder;
  Platform platform{dataFolder.Path()};
  ManualClock clock;
  Loop loop{clock};
  TouchInput input{loop, platform};

 private:
  void Record(FingerEvent event, const char* name) {
    input.AddListener(event, [this, name](const Finger& finger) {
      delivered.push_back(finger);
      events.push_back(
          fmt::format("{} {} ({},{})", name, finger.index, finger.screenPosition.x, finger.screenPosition.y));
    });
  }
};

}  // namespace engine::testing_support
