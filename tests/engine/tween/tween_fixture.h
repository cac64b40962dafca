#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/clock.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

namespace engine::testing_support {

// A world on a manual clock running 0.05 s frames, its tween manager, one object and one float
// to tween. Events are noted with the frame count they happened in.
struct TweenWorld {
  static constexpr int kFramesPerSecond = 20;

  TweenWorld() { world.loop().SetTargetFrameRate(kFramesPerSecond); }

  // Runs the frames that fill `seconds` of clock time.
  void Advance(double seconds) {
    const long frames = std::lround(seconds * kFramesPerSecond);
    for (long i = 0; i < frames; ++i) world.loop().Tick();
  }
  int frame() const { return world.time().frameCount(); }
  std::function<void()> Note(std::string event) {
    return [this, event] { events.push_back(event + " @" + std::to_string(frame())); };
  }
  // `value` from where it is to `end`.
  Tween TweenValue(float end, float seconds) {
    return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, seconds);
  }

  ManualClock clock;
  World world{clock};
  Scene& scene = world.scenes().CreateScene("Test");
  TweenManager& tweens = TweenManager::Of(world);
  GameObject& object = world.Create("Tweened");
  float value = 0;
  std::vector<std::string> events;
};

class TweenTest : public ::testing::Test, protected TweenWorld {};

}  // namespace engine::testing_support
