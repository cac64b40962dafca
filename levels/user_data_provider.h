#pragma once

#include <memory>
#include <string>

#include "levels/user_save.h"
#include "saves/runtime/saveable_component.h"

namespace levels {

// The player's display name, kept in the save.
class IUserDataProvider {
 public:
  virtual ~IUserDataProvider() = default;
  virtual const std::string& Name() const = 0;
  // False (and nothing changes) for an empty name or the current one; otherwise the name is set,
  // logged and saved.
  virtual bool TrySetName(const std::string& newName) = 0;
};

// The name lives in the "User" save component; a fresh install is "YOU".
class UserDataProvider : public saves::SaveableComponent<levels::UserSave>, public IUserDataProvider {
 public:
  const std::string& Name() const override { return name; }
  bool TrySetName(const std::string& newName) override;

  std::shared_ptr<levels::UserSave> Serialize() override;
  void Deserialize(const levels::UserSave& save, saves::SaveTime lastSaveTime) override;

 protected:
  std::shared_ptr<levels::UserSave> PrepareInitialSave() override;

 private:
  std::string name;
};

}  // namespace levels
