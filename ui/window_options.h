#pragma once

namespace ui {

// The marker of a window's options object: Window<T> takes a T deriving from this.
class IWindowOptions {
 public:
  virtual ~IWindowOptions() = default;
};

}  // namespace ui
