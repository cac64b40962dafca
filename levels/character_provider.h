#pragma once

#include <memory>
#include <string>

#include "core/di/injectable.h"
#include "engine/prefs/preferences.h"
#include "levels/character.h"
#include "levels/level_based_configs.h"
#include "levels/user_data_provider.h"

namespace levels {

// Makes the riders of a race, a new object on every call.
class ICharacterProvider {
 public:
  virtual ~ICharacterProvider() = default;
  // Named with the player's display name.
  virtual std::shared_ptr<const Player> CreatePlayer() = 0;
  // Named with the next name of the configuration's pool.
  virtual std::shared_ptr<const Character> CreateBot(int id) = 0;
};

// Bots walk through the name pool in a ring whose position is kept in the preferences, so the
// walk goes on across levels and launches.
class CharacterProvider : public ICharacterProvider, public di::Injectable {
 public:
  static constexpr const char* kNameCounterKey = "name";

  std::shared_ptr<const Player> CreatePlayer() override;
  // Throws std::logic_error when the configuration's name pool is empty.
  std::shared_ptr<const Character> CreateBot(int id) override;

 private:
  std::string NextBotName();

  di::Inject<LevelBasedConfigs> config{this};
  di::Inject<IUserDataProvider> userDataProvider{this};
  di::Inject<engine::Preferences> preferences{this};
};

}  // namespace levels
