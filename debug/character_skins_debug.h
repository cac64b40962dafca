#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "presentation/character_skins_holder.h"

namespace debug {

// The debug panel's switch of the player's rider figure: the one before or after the shown one,
// round the list. The player's rider is made anew with each level, so its skin holder is looked
// for again whenever the one found has gone.
class CharacterSkinsDebug : public engine::Component {
 public:
  void Start() override { Holder(); }
  void Previous() { Step(-1); }
  void Next() { Step(1); }

 private:
  presentation::CharacterSkinsHolder* Holder();
  void Step(int by);

  engine::Ref<presentation::CharacterSkinsHolder> holder;
};

}  // namespace debug
