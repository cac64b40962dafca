#pragma once

#include <memory>

#include "core/di/command.h"
#include "core/di/command_host.h"
#include "core/di/injection_binder.h"
#include "core/di/signal.h"

namespace di {

template <class S>
class CommandListBuilder;

// Binds signals to command lists: Bind<PrepareLevel>().To<LoadLevelCommand>().To<SetStartCamera>().InSequence().
// Binding makes the signal injectable as a single instance (a plain binding of it becomes one);
// a signal may have several lists. The commands of these lists that still wait when the binder
// goes are let go with it.
class CommandBinder {
 public:
  explicit CommandBinder(InjectionBinder& injection)
      : injection(injection), host(std::make_shared<detail::CommandHost>(injection)) {}
  CommandBinder(const CommandBinder&) = delete;
  CommandBinder& operator=(const CommandBinder&) = delete;

  template <class S>
  CommandListBuilder<S> Bind() {
    return CommandListBuilder<S>(injection, host);
  }

 private:
  InjectionBinder& injection;
  std::shared_ptr<detail::CommandHost> host;
};

template <class S>
class CommandListBuilder {
 public:
  CommandListBuilder(InjectionBinder& injection, const std::shared_ptr<detail::CommandHost>& host)
      : list(std::make_shared<detail::CommandList>()) {
    if (injection.HasBinding<S>())
      injection.MakeSingleInstance<S>();  // lists on a new instance per request would never run
    else
      injection.Bind<S>().ToSingleton();
    injection.GetInstance<S>()->AddCommandList(list, host);
  }

  template <class C>
  CommandListBuilder& To() {
    static_assert(std::is_base_of_v<Command, C>, "To<C>: C must be a Command");
    list->commands.push_back({TypeName<C>(), [] { return std::static_pointer_cast<Command>(std::make_shared<C>()); }});
    return *this;
  }
  // One after another, each starting when the previous has finished; otherwise all at once.
  CommandListBuilder& InSequence() {
    list->sequence = true;
    return *this;
  }
  // Called with the failing command's type name when an exception stops the list.
  CommandListBuilder& OnStopped(std::function<void(const std::string& command)> stopped) {
    list->stopped = std::move(stopped);
    return *this;
  }

 private:
  std::shared_ptr<detail::CommandList> list;
};

}  // namespace di
