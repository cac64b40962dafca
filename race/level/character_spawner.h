#pragma once

#include <memory>
#include <string>

#include "core/di/injectable.h"
#include "core/di/view.h"
#include "engine/resources/resources.h"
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

  // Makes the rider as a child of this spawner, keeping its template's local placement. A
  // template that is not registered, or that makes no rider, is logged and gives nullptr.
  virtual CharacterController* Spawn() = 0;

 protected:
  // The rider built from the template at `path` under this spawner, given its roster entry and
  // start road; nullptr (logged) when there is none.
  CharacterController* SpawnFrom(const std::string& path, std::shared_ptr<const levels::Character> character);

 private:
  di::Inject<engine::Resources> resources{this};
};

// Where the player's rider is made, from the prefab settings' player template.
class PlayerSpawner : public CharacterSpawner {
 public:
  CharacterController* Spawn() override;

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

  CharacterController* Spawn() override;

 private:
  // The fixed template, else a uniformly random one of the settings' bots; "" (logged) when none.
  std::string TemplatePath() const;

  di::Inject<PrefabSettings> prefabSettings{this};
  di::Inject<levels::ICharacterManager> characterManager{this};
};

}  // namespace race
