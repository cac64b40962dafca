/*
 * Turns template paths and roster entries into riders placed under a spawner. The player and bot
 * variants each choose a path and a character, then hand both to one shared routine that
 * instantiates the template, checks it for a controller and initialises the rider. Failures give
 * nullptr, so callers must test the result.
 */
#include "race/level/character_spawner.h"

#include "engine/log/log.h"
#include "engine/scene/world.h"

namespace race {

CharacterController* CharacterSpawner::SpawnFrom(const std::string& path,
                                                 std::shared_ptr<const levels::Character> character) {
  const engine::Template* recipe = resources->LoadTemplate(path);
  if (recipe == nullptr) {
    engine::Log::Error("The spawner '{0}' cannot make a rider: no template is registered at '{1}'",
                       gameObject().name(), path);
    return nullptr;
  }
  engine::GameObject& made = recipe->Instantiate(world(), &transform());
  auto* rider = made.GetComponent<CharacterController>();
  // The object is already in the world by now, so one without a controller has to be destroyed
  // again or it would stay under the spawner.
  if (rider == nullptr) {
    engine::Log::Error("The template '{0}' makes no rider: its root has no CharacterController", path);
    world().Destroy(made);
    return nullptr;
  }
  rider->Init(std::move(character));
  rider->startRoad = startRoad;
  return rider;
}

// A spawner that could not be injected (a malformed settings record, no context) has been
// logged as it started; without its record the settings holder has said so already.
CharacterController* PlayerSpawner::Spawn() {
  if (!prefabSettings || !characterManager) return nullptr;
  const auto& settings = prefabSettings->Data();
  return settings ? SpawnFrom(settings->player, characterManager->Player()) : nullptr;
}

std::string BotSpawner::TemplatePath() const {
  if (!botTemplate.empty()) return botTemplate;
  const auto& settings = prefabSettings->Data();
  if (!settings) return {};
  const auto& bots = settings->bots;
  if (bots.empty()) {
    engine::Log::Error("The bot spawner '{0}' has no template: the prefab settings list no bots", gameObject().name());
    return {};
  }
  // An empty list has returned above, so there is at least one index to draw.
  return bots[world().random().Range(0, static_cast<int>(bots.size()))];
}

CharacterController* BotSpawner::Spawn() {
  if (!prefabSettings || !characterManager) return nullptr;
  const auto& bots = characterManager->Bots();
  // The sign is tested before the cast to an unsigned type. With 4 bots, ids 0 to 3 pass and 4 is
  // logged.
  if (botId < 0 || static_cast<std::size_t>(botId) >= bots.size()) {
    engine::Log::Error("The bot spawner '{0}' names bot {1}, but the roster has {2} bots", gameObject().name(), botId,
                       bots.size());
    return nullptr;
  }
  // Resolved only once botId is known to be valid, so a bad id uses up no random draw.
  const std::string path = TemplatePath();
  return path.empty() ? nullptr : SpawnFrom(path, bots[static_cast<std::size_t>(botId)]);
}

}  // namespace race
