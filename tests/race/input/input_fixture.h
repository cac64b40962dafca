#pragma once

#include <string>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "core/di/injection_binder.h"
#include "core/di/scoped_connection.h"
#include "core/di/signal.h"
#include "engine/input/finger_source.h"
#include "engine/input/touch_input.h"
#include "engine/loop/clock.h"
#include "engine/loop/loop.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/resources/resources.h"
#include "race/input/game_input.h"
#include "race/input/screen_input_settings.h"
#include "race/input/swipe_screen_input.h"
#include "tests/race/input/bind_game_input.h"
#include "tests/engine/platform/temp_folder.h"

namespace race::testing_support {

// A finger report for one frame: Press, Move or Release of the source's finger `id`.
struct Touch {
  char op;  // 'P', 'M', 'R'
  int id;
  engine::Vector2 at{};  // pixels; unused for 'R'
};
using Frame = std::vector<Touch>;

// Frames of finger reports and the events they should raise.
struct Sequence {
  const char* name;
  std::vector<Frame> frames;
  std::vector<std::string> events;
};

// The touch input on the headless screen (1080x1920 px) with the game's input services bound over
// it, the settings record written to a resource folder of its own.
class InputTest : public ::testing::Test {
 protected:
  InputTest() { BindGameInput(binder, world, input, platform, resources); }

  void WriteZone(float start, float end) {
    resourceFolder.Write("Settings/ScreenInputSettingsData.json",
                         fmt::format(R"({{"swipeActiveZone": [{}, {}]}})", start, end));
  }

  // Records the three signals' fingers as "Hold 0 (0,0)", "Drag 0 (20,0)", "End 0 (0,0)": name,
  // index, screen delta.
  void Record(di::Signal<engine::Finger>& hold, di::Signal<engine::Finger>& drag, di::Signal<engine::Finger>& end) {
    for (auto [signal, name] : {std::pair{&hold, "Hold"}, std::pair{&drag, "Drag"}, std::pair{&end, "End"}})
      connections.push_back(signal->Connect([this, name = name](const engine::Finger& finger) {
        const engine::Vector2 delta = finger.screenDelta();
        events.push_back(fmt::format("{} {} ({},{})", name, finger.index, delta.x, delta.y));
      }));
  }

  // Each frame's reports, then that frame's input stage.
  void Play(const std::vector<Frame>& frames) {
    for (const Frame& frame : frames) {
      for (const Touch& touch : frame) {
        if (touch.op == 'P') source.Press(touch.id, touch.at);
        if (touch.op == 'M') source.Move(touch.id, touch.at);
        if (touch.op == 'R') source.Release(touch.id);
      }
      loop.Tick();
    }
  }

  engine::testing::TempFolder dataFolder;
  engine::testing::TempFolder resourceFolder;
  engine::Platform platform{dataFolder.Path()};
  engine::Resources resources{resourceFolder.Path()};
  engine::ManualClock clock;
  engine::World world{clock};
  engine::Loop& loop = world.loop();
  engine::TouchInput input{loop, platform};
  engine::FingerSource source{input};
  std::vector<std::string> events;
  std::vector<di::ScopedConnection> connections;
  di::InjectionBinder binder;  // after the engine's parts: its services go first
};

}  // namespace race::testing_support
