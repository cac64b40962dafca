#pragma once

#include <cstdint>
#include <vector>

#include "core/di/injection_binder.h"
#include "engine/input/finger_source.h"
#include "engine/input/touch_input.h"
#include "engine/loop/loop.h"
#include "engine/math/vector2.h"
#include "engine/physics/colliders.h"
#include "engine/platform/platform.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"
#include "race/level/vorpelquist_level.h"

namespace race {
class PlayerController;
}  // namespace race

namespace vorpelquist {

// Steers the player's rider through one synthetic finger in the steering band, as a person's
// finger would: on a road it slides to a lane clear of failing obstacles, alongside a bot pulling
// away from it to push it off (while enough bots ride to race against) and out of the way of the
// other bots near it, and in the air it turns towards its own lane on the next road. It reads the
// race to decide and touches nothing but the screen.
class Autopilot {
 public:
  // Steers from now until it is destroyed, which must happen before `loop` and `input` go.
  Autopilot(engine::Loop& loop, engine::TouchInput& input, const engine::Platform& platform,
            di::InjectionBinder& binder);
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

 private:
  void Frame();
  // Sideways units the rider should still slide on its road (positive: to its right).
  float RoadCorrection(race::VorpelquistLevel& level, const race::PlayerController& player);
  // Degrees the rider should still turn in the air (positive: to its right).
  float AirCorrection(const race::VorpelquistLevel& level, const race::PlayerController& player) const;
  // Moves the finger `scaledPixels` sideways (density-independent pixels), putting it down
  // first and lifting it back to the middle when it nears the screen's edge. It is not put down
  // on a UI target (a window's button, still fading out), as a person's thumb is not.
  void Drag(float scaledPixels);
  void Lift();
  // The boxes of the level's failing obstacles, gathered once for each level it is shown.
  const std::vector<engine::Ref<engine::BoxCollider>>& ObstaclesOf(race::VorpelquistLevel& level);

  engine::Loop& loop;
  engine::World& world;
  const engine::Platform& platform;
  di::InjectionBinder& binder;
  engine::FingerSource finger;
  engine::Loop::HandlerId frameHandler;
  static constexpr std::int64_t kFingerId = 1;
  bool down = false;
  engine::Vector2 position;  // pixels, origin bottom left
  engine::Ref<race::VorpelquistLevel> obstaclesLevel;
  std::vector<engine::Ref<engine::BoxCollider>> obstacles;
};

}  // namespace vorpelquist
