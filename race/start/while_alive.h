#pragma once

#include <utility>

#include "core/di/command.h"

namespace race {

// A callback for a retained command to hand to what it waits for: it calls `finish(command)` if
// the command still exists. A command still waiting when its context goes is destroyed with it,
// and what ends after that finds nothing to finish.
template <class C, class F>
auto WhileAlive(C& command, F finish) {
  return [self = command.weak_from_this(), finish = std::move(finish)] {
    if (auto alive = self.lock()) finish(static_cast<C&>(*alive));
  };
}

}  // namespace race
