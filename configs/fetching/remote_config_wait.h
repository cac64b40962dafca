#pragma once

namespace engine {
class Clock;
}

namespace configs {

// How long the start-up waits for the remote values: a network wait, so on a real clock even
// when the game runs on the manual one.
struct RemoteConfigWait {
  engine::Clock* wallClock;
  double seconds = 5.0;
};

}  // namespace configs
