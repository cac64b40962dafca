#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/di/injectable.h"
#include "engine/scene/game_object.h"
#include "engine/resources/resources.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "ui/ui_root_type.h"
#include "ui/window.h"
#include "ui/window_options.h"
#include "ui/windows_checker.h"

namespace ui {

class InfoPopUp;

// Makes windows: finds the UI root, copies the window's template (loaded once per process) under
// it, injects the copy, puts a background behind it if asked, shows it and keeps it in its list
// until its close begins. One per context. Main thread only.
class UiBuilder : public IWindowsChecker, public di::Injectable {
 public:
  // Throws std::runtime_error "Can not find UiRoot of type {0}" without a root of that type, and
  // WindowNotFoundException without a template "UI/" + T::kName; nothing is made then.
  // The window is showing (its opening signal dispatched) when it comes back; a window that
  // refused its options exists and is listed, but is not shown.
  template <class T>
  T& CreateWindow(UiRootType rootType = UiRootType::Local, std::shared_ptr<IWindowOptions> options = nullptr,
                  bool withBackground = false) {
    static_assert(std::is_base_of_v<Window<>, T>, "CreateWindow makes windows");
    return static_cast<T&>(Create(T::kName, &FindComponent<T>, rootType, std::move(options), withBackground));
  }
  template <class T>
  T& CreateWindowWithOptions(std::shared_ptr<IWindowOptions> options, UiRootType rootType = UiRootType::Local,
                             bool withBackground = false) {
    return CreateWindow<T>(rootType, std::move(options), withBackground);
  }
  // An InfoPopUp with this text on the Local root, without background.
  InfoPopUp& ShowInfoPopUp(std::string text);

  bool IsAnyWindowsOpened() const override;
  // A copy, in creation order: closing windows while walking it is safe.
  std::vector<engine::Ref<Window<>>> CurrentWindows() const;

 private:
  using WindowFinder = Window<>* (*)(engine::GameObject&);
  template <class T>
  static Window<>* FindComponent(engine::GameObject& object);

  Window<>& Create(std::string_view name, WindowFinder find, UiRootType rootType,
                   std::shared_ptr<IWindowOptions> options, bool withBackground);
  // The cached template of `name`, loading it (and logging "loading UI/" + name) if none is.
  static std::shared_ptr<const engine::Template> TemplateOf(const engine::Resources& resources, std::string_view name);

  di::Inject<engine::World> world{this};
  di::Inject<engine::Resources> resources{this};
  // Shared with the windows' Closing listeners, which may outlive the builder.
  std::shared_ptr<std::vector<engine::Ref<Window<>>>> currentWindows =
      std::make_shared<std::vector<engine::Ref<Window<>>>>();
};

template <class T>
Window<>* UiBuilder::FindComponent(engine::GameObject& object) {
  return object.GetComponent<T>();
}

}  // namespace ui
