#pragma once

#include <memory>

#include "engine/loop/routine.h"

namespace ads {

// Keeps a per-frame routine waiting until the ad it stands for is over:
// `co_await advertiser.WatchAd("Shop");`. Copies share one flag.
class WaitForAdComplete {
 public:
  void MarkComplete() const { *adComplete = true; }
  bool IsComplete() const { return *adComplete; }

  operator engine::detail::WaitAwaiter() const {
    return engine::WaitUntil([adComplete = adComplete] { return *adComplete; });
  }

 private:
  std::shared_ptr<bool> adComplete = std::make_shared<bool>(false);
};

// A wait that is over at once: the routine goes on in the next frame, as after any instruction.
class DoNotWait {
 public:
  operator engine::detail::WaitAwaiter() const {
    return engine::WaitUntil([] { return true; });
  }
};

}  // namespace ads
