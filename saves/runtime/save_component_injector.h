#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "core/di/type_key.h"
#include "engine/log/log.h"
#include "saves/model/save_component.h"
#include "saves/runtime/saveable.h"

namespace saves {

using SaveComponents = std::vector<std::shared_ptr<ISaveComponent>>;

// Matches one save component class to the owners of that state.
class SaveComponentInjector {
 public:
  virtual ~SaveComponentInjector() = default;

  virtual bool CanWorkWith(ISaveable& persistent) const = 0;
  // Gives `save` to `persistent`; false when either is not of this injector's class, or the
  // owner failed to take it (logged "Error during deserializing: ...").
  virtual bool TryInject(const ISaveComponent& save, ISaveable& persistent, SaveTime lastSaveTime) const = 0;
  // The first component of this class in `saves`, or nullptr.
  virtual const ISaveComponent* GetSaveToInject(const SaveComponents& saves) const = 0;
  // The owner's state as a fresh component (nullptr when the owner gave none); std::logic_error
  // "{0} is not IPersistent<{1}>" for an owner of another state.
  virtual std::shared_ptr<ISaveComponent> ExtractSave(ISaveable& persistent) const = 0;

  virtual std::type_index ComponentType() const = 0;
  virtual std::string ComponentName() const = 0;  // the class, as logs name it
};

template <class T>
class SaveComponentInjectorOf final : public SaveComponentInjector {
 public:
  bool CanWorkWith(ISaveable& persistent) const override { return Owner(persistent) != nullptr; }

  bool TryInject(const ISaveComponent& save, ISaveable& persistent, SaveTime lastSaveTime) const override {
    const auto* component = dynamic_cast<const T*>(&save);
    auto* owner = Owner(persistent);
    if (!component || !owner) return false;
    try {
      owner->Deserialize(*component, lastSaveTime);
      return true;
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("Error during deserializing: ") + error.what());
      return false;
    }
  }

  const ISaveComponent* GetSaveToInject(const SaveComponents& saves) const override {
    for (const auto& save : saves)
      if (dynamic_cast<const T*>(save.get())) return save.get();
    return nullptr;
  }

  std::shared_ptr<ISaveComponent> ExtractSave(ISaveable& persistent) const override {
    auto* owner = Owner(persistent);
    if (!owner)
      throw std::logic_error(NameOf(persistent) + " is not IPersistent<" + ComponentName() + ">");
    return owner->Serialize();
  }

  std::type_index ComponentType() const override { return typeid(T); }
  std::string ComponentName() const override { return di::ShortName(di::TypeName<T>()); }

 private:
  static ISaveableOf<T>* Owner(ISaveable& persistent) { return dynamic_cast<ISaveableOf<T>*>(&persistent); }
};

}  // namespace saves
