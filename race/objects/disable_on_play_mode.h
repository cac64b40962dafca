#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace race {

// An authoring aid: what serves only while a level is edited is switched off as the game makes it.
class DisableOnPlayMode : public engine::Component {
 public:
  void Awake() override { gameObject().SetActive(false); }
};

}  // namespace race
