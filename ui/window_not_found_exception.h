#pragma once

#include <stdexcept>
#include <string>

namespace ui {

// No template at "UI/" + the window class's name: "Can't find window prefab for: " + the name.
class WindowNotFoundException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ui
