/*
 * Collects the types that the game's module installers register, without starting the game, and
 * serves the save component classes and registry from one shared binder. The shared objects are
 * built on first use and kept until the program ends.
 */
#include "tests/support/game_types.h"

#include "app/module_list.h"
#include "core/di/shared_registry.h"
#include "saves/runtime/save_component_classes.h"

namespace testing_support {

void RegisterGameTypes(di::InjectionBinder& binder) {
  for (const auto& make : vorpelquist::DiscoveredModules()) {
    const auto module = make();
    // A module may have no installer and is then skipped.
    if (auto* installer = module->ContextInstaller()) installer->RegisterTypes(binder);
  }
}

di::InjectionBinder& GameTypes() {
  static di::InjectionBinder binder;
  // The comma expression makes registration part of a static's initialisation, so it runs once,
  // even when threads race to the first call.
  static const bool registered = (RegisterGameTypes(binder), true);
  (void)registered;
  return binder;
}

const saves::SaveComponentClasses& GameSaveClasses() {
  return di::SharedRegistry<saves::SaveComponentClasses>(GameTypes());
}

const saves::SaveComponentRegistry& GameSaveRegistry() {
  static const saves::SaveComponentRegistry registry = GameSaveClasses().Registry();
  return registry;
}

}  // namespace testing_support
