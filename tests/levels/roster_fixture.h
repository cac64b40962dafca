/*
 * Sets up an injection binder in which the character provider and manager can be resolved together
 * with the configurations, user data and preferences bound beside them. Tests fill the public
 * members, then ask the binder for a service.
 */
#pragma once

#include <memory>
#include <string>

#include "core/di/injection_binder.h"
#include "engine/prefs/preferences.h"
#include "levels/character_manager.h"
#include "levels/character_provider.h"
#include "levels/level_based_configs.h"
#include "levels/user_data_provider.h"
#include "tests/engine/platform/temp_folder.h"

namespace levels::testing {

// Stands in for the player's profile: renaming is refused and leaves the name alone, but a test
// may assign the field directly.
class FixedUserData : public IUserDataProvider {
 public:
  const std::string& Name() const override { return name; }
  bool TrySetName(const std::string&) override { return false; }

  std::string name = "YOU";
};

// The roster services bound as the game binds them, over real preferences in a temp folder.
class RosterFixture {
 public:
  RosterFixture() : preferences(temp / "prefs.json") {
    binder.Bind<LevelBasedConfigs>().ToValue(configs);
    binder.Bind<IUserDataProvider>().ToValue(userData);
    binder.Bind<engine::Preferences>().ToValue(preferences);
    binder.Bind<ICharacterProvider>().To<CharacterProvider>().ToSingleton();
    binder.Bind<ICharacterManager>().To<CharacterManager>().ToSingleton();
  }

  // Declared before the preferences because their path is built from it; it is also destroyed
  // after them.
  engine::testing::TempFolder temp;
  engine::Preferences preferences;
  std::shared_ptr<LevelBasedConfigs> configs = std::make_shared<LevelBasedConfigs>();
  FixedUserData userData;
  di::InjectionBinder binder;
};

}  // namespace levels::testing
