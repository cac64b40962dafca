#pragma once

#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Settings for a whole subtree: its alpha multiplies down the tree, and a group that is not
// interactable, or does not block raycasts, makes every object below it so. One group an object.
class CanvasGroup : public Component {
 public:
  float alpha() const { return groupAlpha; }
  void SetAlpha(float value);  // clamped to 0..1
  bool interactable() const { return allowsInteraction; }
  void SetInteractable(bool value) { allowsInteraction = value; }
  bool blocksRaycasts() const { return blocks; }
  void SetBlocksRaycasts(bool value) { blocks = value; }

 private:
  float groupAlpha = 1;
  bool allowsInteraction = true;
  bool blocks = true;
};

// The product of the enabled groups' alphas on `object` and above it.
float EffectiveAlpha(const GameObject& object);
// Whether every enabled group on `object` and above it is interactable.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace engine::ui
