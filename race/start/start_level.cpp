/*
 * Finds what the race-start commands act on, answering nullptr when a piece is absent.
 */
#include "race/start/start_level.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "race/riders/player_controller.h"

namespace race {

VorpelquistLevel* CurrentLevel(const ILevelViewProvider& provider, std::string_view command) {
  VorpelquistLevel* level = provider.Level();
  if (!level) engine::Log::Error("{0} finds no level in the scene and finishes without acting", command);
  return level;
}

engine::Transform* FlyCameraAnchor(const VorpelquistLevel& level) {
  // The cast gives nullptr both for no player and for a rider of another type, so one test covers
  // both.
  const auto* player = dynamic_cast<const PlayerController*>(level.Player());
  return player && player->flyCameraAnchor ? &player->flyCameraAnchor->transform() : nullptr;
}

}  // namespace race
