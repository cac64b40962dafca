#pragma once

namespace engine {

class Loop;

// The frame loop's view of time. Game time follows the time scale; unscaled time does not.
// Inside a fixed step, deltaTime() is the fixed step, as physics code expects.
class Time {
 public:
  float time() const { return static_cast<float>(gameSeconds); }  // game seconds since start
  double timeAsDouble() const { return gameSeconds; }
  float deltaTime() const { return inFixedStep ? fixedDelta : frameDelta; }  // game seconds
  float unscaledTime() const { return static_cast<float>(unscaledSeconds); }
  float unscaledDeltaTime() const { return unscaledDelta; }
  float fixedTime() const { return static_cast<float>(fixedSeconds); }  // game seconds at the last fixed step
  float fixedDeltaTime() const { return fixedDelta; }
  float maximumDeltaTime() const { return maximumDelta; }
  float timeScale() const { return scale; }
  int frameCount() const { return frames; }  // frames completed; the first frame sees 0
  double realtimeSinceStartup() const { return realSeconds; }  // seconds on the loop's clock
  bool inFixedTimeStep() const { return inFixedStep; }
  // The frame under way (its frame count), or between frames the one that ended last (-1
  // before the first): work stamped with it and checked for "a later frame" never runs in the
  // frame it was asked for.
  int currentFrame() const { return inFrame ? frames : frames - 1; }

  void SetTimeScale(float value) { scale = value < 0 ? 0 : value; }
  void SetFixedDeltaTime(float seconds) { fixedDelta = seconds; }
  void SetMaximumDeltaTime(float seconds) { maximumDelta = seconds; }

 private:
  friend class Loop;

  double gameSeconds = 0;
  double unscaledSeconds = 0;
  double fixedSeconds = 0;
  double realSeconds = 0;
  float frameDelta = 0;
  float unscaledDelta = 0;
  float fixedDelta = 0.02f;
  float maximumDelta = 0.3333f;
  float scale = 1;
  int frames = 0;
  bool inFixedStep = false;
  bool inFrame = false;
};

}  // namespace engine
