#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/clock.h"
#include "engine/scene/world.h"

namespace engine::testing_support {

using Events = std::vector<std::string>;

// Records every lifecycle call as "label.Call" into a shared list.
class Probe : public Component {
 public:
  Probe(Events& events, std::string label) : events(events), label(std::move(label)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    if (noteFixedUpdate) Note("FixedUpdate");
  }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

  void Note(const std::string& call) { events.push_back(label + "." + call); }

  Events& events;
  std::string label;
  bool noteFixedUpdate = false;  // off by default: steps fall on frames by the clock
};

// The events without the per-frame calls (Start, Update, LateUpdate).
inline Events WithoutFrameCalls(const Events& events) {
  Events kept;
  for (const auto& event : events) {
    const auto call = event.substr(event.find('.') + 1);
    if (call != "Start" && call != "Update" && call != "LateUpdate") kept.push_back(event);
  }
  return kept;
}

// A world on a manual clock with one loaded scene; Frame() runs one 1/60 s frame.
class WorldTest : public ::testing::Test {
 protected:
  WorldTest() { world.scenes().CreateScene("Test"); }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) world.loop().Tick();
  }

  Events events;  // outlives the world, whose destruction still notes OnDisable and OnDestroy
  ManualClock clock;
  World world{clock};
};

}  // namespace engine::testing_support
