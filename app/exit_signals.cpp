/*
 * Ties each signal's name to a hook that knows its type, so that a name given as text can reach a
 * typed binding. ListenOnce looks the name up and runs its hook, which checks the binding before
 * it adds a one-shot listener. The list of names is read from the same table, so the two cannot
 * disagree.
 */
#include "app/exit_signals.h"

#include <map>

#include "core/modules/start_app.h"
#include "flow/flow_signals.h"
#include "levels/level_signals.h"

namespace vorpelquist {
namespace {

using Hook = std::function<bool(di::InjectionBinder&, std::function<void()>)>;

template <class S>
Hook OnceOn() {
  return [](di::InjectionBinder& binder, std::function<void()> reached) {
    // Unbound when the module binding it was not installed: then it is never dispatched.
    if (!binder.HasBinding<S>()) return false;
    // The signal's arguments are dropped, so signals of different signatures fit one Hook type.
    binder.GetInstance<S>()->AddOnce([reached = std::move(reached)](const auto&...) { reached(); });
    return true;
  };
}

const std::map<std::string, Hook, std::less<>>& Hooks() {
  // The transparent std::less<> lets find take a string_view without building a string.
  static const std::map<std::string, Hook, std::less<>> hooks = {
      {"StartApp", OnceOn<core::StartApp>()},
      {"GameSceneLoaded", OnceOn<flow::GameSceneLoaded>()},
      {"LevelReadyToStart", OnceOn<levels::LevelReadyToStart>()},
  };
  return hooks;
}

}  // namespace

std::vector<std::string> ExitSignalNames() {
  std::vector<std::string> names;
  for (const auto& [name, hook] : Hooks()) names.push_back(name);
  return names;
}

bool ListenOnce(std::string_view signalName, di::InjectionBinder& binder, std::function<void()> reached) {
  const auto found = Hooks().find(signalName);
  if (found == Hooks().end()) return false;
  return found->second(binder, std::move(reached));
}

}  // namespace vorpelquist
