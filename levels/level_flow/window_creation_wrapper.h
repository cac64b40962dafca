#pragma once

#include "core/di/command.h"
#include "core/di/injectable.h"
#include "ui/ui_builder.h"
#include "ui/ui_root_type.h"

namespace levels {

// Opens a window of class T on the local UI root, without options or background, unless one is
// already open; finishes at once. A missing root or template throws, which stops its list.
template <class T>
class WindowCreationWrapper : public di::Command {
 public:
  void Execute() override {
    for (const auto& window : uiBuilder->CurrentWindows())
      if (dynamic_cast<const T*>(window.Get()) != nullptr) return;
    uiBuilder->template CreateWindow<T>(ui::UiRootType::Local);
  }

 private:
  di::Inject<ui::UiBuilder> uiBuilder{this};
};

}  // namespace levels
