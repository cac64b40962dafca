#pragma once

#include "engine/scene/component.h"

namespace flow {

// In the first scene: a frame after it starts, brings in "Loader" and then unloads its own scene.
class InitialSplash : public engine::Component {
 public:
  void Start() override;
};

// Keeps a scene from running before the application has started: it then logs a warning,
// deactivates the scene's other root objects so none of them starts, and reloads everything from
// `defaultSceneToLoad`.
class StartSceneLoader : public engine::Component {
 public:
  void Awake() override;

  std::string defaultSceneToLoad = "Splash";
};

}  // namespace flow
