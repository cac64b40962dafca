#pragma once

namespace ui {

// Whether any window the builder made is open (not yet closing).
class IWindowsChecker {
 public:
  virtual ~IWindowsChecker() = default;
  virtual bool IsAnyWindowsOpened() const = 0;
};

}  // namespace ui
