/*
 * Steps the active skin of a holder that sits under a PlayerView, searching the world only while
 * no live holder is remembered.
 */
#include "debug/character_skins_debug.h"

#include "engine/scene/world.h"
#include "presentation/player_view.h"

namespace debug {

presentation::CharacterSkinsHolder* CharacterSkinsDebug::Holder() {
  if (!holder)
    for (auto* each : world().FindObjectsOfType<presentation::CharacterSkinsHolder>())
      if (each->GetComponentInParent<presentation::PlayerView>(true)) {
        holder = each;
        break;
      }
  return holder.Get();
}

void CharacterSkinsDebug::Step(int by) {
  // The index is not wrapped here: Previous on skin 0 passes -1.
  if (auto* found = Holder()) found->SetSkinActive(found->activeSkinIdx + by);
}

}  // namespace debug
