#pragma once

#include <vector>

#include "core/di/injectable.h"
#include "core/di/view.h"
#include "engine/scene/ref.h"
#include "levels/character_manager.h"
#include "levels/level_provider.h"
#include "engine/scene/game_object.h"
#include "race/clock/traffic_lights_count_down.h"
#include "race/level/character_spawner.h"
#include "race/path/level_roads.h"
#include "race/riders/character_controller.h"

namespace race {

// The race level on the root of an area instance: it owns the roads, the riders' spawn points,
// the alternative dressings, the start camera's anchor and the start lights. It makes the
// player's rider when it starts and the bots' at the level start, places every rider on its
// start road and lets them go at the ride start.
class VorpelquistLevel : public di::View {
 public:
  // Set in the area.
  engine::Ref<PlayerSpawner> playerSpawner;
  std::vector<engine::Ref<BotSpawner>> botSpawners;  // in order of use
  std::vector<engine::Ref<engine::GameObject>> environments;  // exactly one is shown
  engine::Ref<engine::GameObject> startCameraAnchor;
  engine::Ref<TrafficLightsCountDown> trafficLightsCountDown;

  LevelRoads& Roads() { return levelRoads; }  // the roads in hierarchy order and the progress
  const LevelRoads& Roads() const { return levelRoads; }
  CharacterController* Player() const;  // the player's rider; nullptr before the start
  // Every rider of this race, the player first; riders that are gone are skipped.
  std::vector<CharacterController*> Characters() const;

  // totalLevelLength = the roads' lengths added up, logged.
  void CalculateTotalLength();
  // Shows environment number (level number mod their count) and hides the others.
  void SelectCurrentEnvironment();
  // At the level start: bots spawned from the roster, every rider given its roster entry and
  // placed on its start road.
  void PrepareCharactersViews();
  // The ride starts: every rider may change state from the next frame.
  void StartRide();

 protected:
  void OnStart() override;

 private:
  // The player's rider, the length and the environment, once the whole area has started: the
  // roads know their lengths and the spawners are injected only from their own starts.
  void SetUp();

  di::Inject<levels::ICharacterManager> characterManager{this};
  di::Inject<levels::ILevelProvider> levelProvider{this};
  LevelRoads levelRoads;
  engine::Ref<CharacterController> player;
  std::vector<engine::Ref<CharacterController>> characterControllers;
};

}  // namespace race
