#pragma once

#include "core/di/signal.h"
#include "engine/scene/component.h"

namespace ads {

// Tells whoever listens when the application goes to and comes back from the background, and
// when it quits. One lives in a scene that stays for the whole game. Main thread only.
class PauseTracker : public engine::Component {
 public:
  static di::Signal<bool>& ApplicationPause();  // true: paused
  static di::Signal<>& ApplicationQuitting();

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace ads
