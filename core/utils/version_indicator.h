#pragma once

#include <string>

#include "engine/scene/component.h"

namespace core {

// Shows the game's version on the text label of its object: prefix + the version, e.g. "v0.1.0",
// so a screenshot of a bug tells which build it came from.
class VersionIndicator : public engine::Component {
 public:
  std::string prefix = "v";

  void Awake() override;
};

}  // namespace core
