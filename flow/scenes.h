#pragma once

namespace flow {

// The game's scene names. The flow uses "Splash" (the first scene), "Loader" (the root object's)
// and "Game" (the race); the other two are named only.
struct Scenes {
  static constexpr const char* Loader = "Loader";
  static constexpr const char* Splash = "Splash";
  static constexpr const char* Menu = "Menu";
  static constexpr const char* Game = "Game";
  static constexpr const char* PhysicsSimulation = "PhysicsSimulation";
};

}  // namespace flow
