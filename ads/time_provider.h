#pragma once

#include <chrono>

#include "core/di/injectable.h"
#include "engine/loop/clock.h"

namespace ads {

// The time the ad rules count in.
class ITimeProvider {
 public:
  virtual ~ITimeProvider() = default;
  virtual std::chrono::system_clock::time_point CurrentTime() const = 0;  // UTC
};

// The game clock's UTC, so a manual clock moves it too.
class TimeProvider : public ITimeProvider, public di::Injectable {
 public:
  std::chrono::system_clock::time_point CurrentTime() const override { return clock->UtcNow(); }

 private:
  di::Inject<engine::Clock> clock{this};
};

}  // namespace ads
