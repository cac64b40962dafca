/*
 * Holds the display name in memory and copies it into and out of UserSave objects. A rename
 * changes the field first and then asks for a save.
 */
#include "levels/user_data_provider.h"

#include "engine/log/log.h"

namespace levels {

bool UserDataProvider::TrySetName(const std::string& newName) {
  if (newName.empty() || newName == name) return false;
  name = newName;
  engine::Log::Info("Name changed to: <color=yellow>" + newName + "</color>");
  // Must follow the assignment above, since Serialize reads the name from the field.
  ScheduleSave();
  return true;
}

std::shared_ptr<levels::UserSave> UserDataProvider::Serialize() {
  auto save = std::make_shared<levels::UserSave>();
  save->Name = name;
  return save;
}

void UserDataProvider::Deserialize(const levels::UserSave& save, saves::SaveTime) { name = save.Name; }

std::shared_ptr<levels::UserSave> UserDataProvider::PrepareInitialSave() {
  auto save = std::make_shared<levels::UserSave>();
  save->Name = "YOU";
  return save;
}

}  // namespace levels
