#pragma once

#include <optional>

#include "engine/math/vector3.h"

namespace ui {

// Something a pop-up can follow.
class IFolowee {
 public:
  virtual ~IFolowee() = default;
  // Where to follow, in world metres; none when there is nothing to follow any more.
  virtual std::optional<engine::Vector3> Anchor() const = 0;
};

}  // namespace ui
