#pragma once

#include <memory>
#include <string>

#include "saves/components/user_save.h"
#include "saves/saveable_component.h"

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

}  // namespace levels
