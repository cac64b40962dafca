#pragma once

#include <string>
#include <utility>

namespace analytics {

// The item a purchase bought, for business events.
class SpendingInfo {
 public:
  SpendingInfo(std::string itemType, std::string itemId) : itemType(std::move(itemType)), itemId(std::move(itemId)) {}
  const std::string& ItemType() const { return itemType; }
  const std::string& ItemId() const { return itemId; }

 private:
  std::string itemType;
  std::string itemId;
};

}  // namespace analytics
