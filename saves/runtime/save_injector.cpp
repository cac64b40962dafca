/*
 * Keeps one injector per component class and routes each owner to an injector that can work with
 * it. AutoRegisterSaves or RegisterSave must fill the list first. Loading and saving then both go
 * through InjectorFor, which throws for an owner that no injector accepts.
 */
#include "saves/runtime/save_injector.h"

#include <stdexcept>
#include <string>

#include "engine/log/log.h"
#include "saves/runtime/save_component_classes.h"

namespace saves {

bool SaveInjector::Register(std::unique_ptr<SaveComponentInjector> injector) {
  for (const auto& known : injectors)
    if (known->ComponentType() == injector->ComponentType()) {
      engine::Log::Error("trying to add duplicate injector: {0}, ignoring", injector->ComponentName());
      return false;
    }
  injectors.push_back(std::move(injector));
  return true;
}

void SaveInjector::AutoRegisterSaves() {
  std::string registered = "Register saves:\n";
  for (const auto& saveClass : classes.All()) {
    auto injector = saveClass.makeInjector();
    // The name is read first, since the move below leaves the pointer null.
    const std::string name = injector->ComponentName();
    if (Register(std::move(injector))) registered += name + " save are successfully registed\n";
  }
  engine::Log::Info(registered);
}

const SaveComponentInjector& SaveInjector::InjectorFor(ISaveable& persistent) const {
  // Registration order decides: an owner of two component classes gets the injector registered
  // first, for loading and saving alike.
  for (const auto& injector : injectors)
    if (injector->CanWorkWith(persistent)) return *injector;
  throw std::logic_error("No save injector found for type " + NameOf(persistent) +
                         " - probably, you forget to register type");
}

bool SaveInjector::TryInjectSaves(const SaveComponents& saves, ISaveable& persistent, SaveTime lastSaveTime) {
  const auto& injector = InjectorFor(persistent);
  if (const ISaveComponent* save = injector.GetSaveToInject(saves))
    return injector.TryInject(*save, persistent, lastSaveTime);
  // The save holds no component of this class, so the owner starts afresh, and that counts as
  // success.
  persistent.PrepareInitial();
  return true;
}

std::shared_ptr<ISaveComponent> SaveInjector::GetSave(ISaveable& persistent) {
  auto save = InjectorFor(persistent).ExtractSave(persistent);
  if (!save) throw std::logic_error("Null came from " + NameOf(persistent));
  return save;
}

}  // namespace saves
