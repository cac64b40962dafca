#pragma once

#include <string>

#include "core/di/injectable.h"
#include "core/di/view.h"
#include "engine/scene/ref.h"
#include "levels/character_manager.h"
#include "race/level/prefab_settings.h"
#include "race/path/road_view.h"
#include "race/riders/character_controller.h"

namespace race {

// A spawn point of the area: a rider made here starts on `startRoad`.
class CharacterSpawner : public di::View {
 public:
  engine::Ref<RoadView> startRoad;  // set in the area

  // Makes the rider as a child of this spawner, keeping its template's local placement.
  virtual CharacterController& Spawn() = 0;
};

// Where the player's rider is made, from the prefab settings' player template.
class PlayerSpawner : public CharacterSpawner {
 public:
  CharacterController& Spawn() override;

 private:
  di::Inject<PrefabSettings> prefabSettings{this};
  di::Inject<levels::ICharacterManager> characterManager{this};
};

// Where one bot is made: from its fixed template if set, else from a random one of the prefab
// settings' bots; it stands for the roster's bot number `botId`.
class BotSpawner : public CharacterSpawner {
 public:
  std::string botTemplate;  // resource path of a fixed bot template; empty for a random one
  int botId = 0;            // index into the roster's bots

  CharacterController& Spawn() override;

 private:
  di::Inject<PrefabSettings> prefabSettings{this};
  di::Inject<levels::ICharacterManager> characterManager{this};
};

}  // namespace race
