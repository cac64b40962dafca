#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class Animator;
}

namespace ui {

// The full-screen clouds effect of a scene: Show and Hide set the animator's boolean `key`.
class CloudsTransition : public engine::Component {
 public:
  std::string key = "CloudTransitionFX";

  void Awake() override;  // takes the Animator on its object
  void Show();
  void Hide();

  engine::Animator* animator() const { return clouds; }

 private:
  engine::Animator* clouds = nullptr;
};

}  // namespace ui
