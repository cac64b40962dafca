#pragma once

#include <memory>

#include "core/di/injectable.h"
#include "core/di/view.h"
#include "engine/log/log.h"
#include "engine/platform/listener_list.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "ui/ui_builder.h"

namespace ui {

// Opens a new window T on the Local root at every click of the Button on its own object.
template <class T>
class WindowOpener : public di::View {
 public:
  // The options each window opens with; none by default.
  virtual std::shared_ptr<IWindowOptions> Options() const { return nullptr; }

  void OnDestroy() override {
    if (auto* button = GetComponent<engine::ui::Button>(); button && listening) button->onClick().Remove(listener);
  }

 protected:
  void OnStart() override {
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) {
      engine::Log::Error("WindowOpener on '{0}' has no Button to listen to", gameObject().name());
      return;
    }
    listener = button->onClick().Add([this] { Open(); });
    listening = true;
  }

 private:
  void Open() {
    if (auto options = Options())
      builder->CreateWindowWithOptions<T>(std::move(options), UiRootType::Local, false);
    else
      builder->CreateWindow<T>(UiRootType::Local, nullptr, false);
  }

  di::Inject<UiBuilder> builder{this};
  engine::ListenerId listener{};
  bool listening = false;
};

}  // namespace ui
