#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace presentation {

// Holds the alternative rider figures, its object's direct children, and shows one at a time.
// Each figure carries its own animator, which the player's view takes when its figure is shown.
class CharacterSkinsHolder : public engine::Component {
 public:
  // Makes the list from the direct children, in order, as the template stores it; the active
  // skin is the last child that is active now (the first when none is).
  void CollectSkins();
  // Shows skin `index`, taken round the list (-1 is the last, the count the first), hides the
  // one shown before, and hands its animator to a player's view on this object or above it.
  void SetSkinActive(int index);

  std::vector<engine::Ref<engine::GameObject>> skins;
  int activeSkinIdx = 0;
};

}  // namespace presentation
