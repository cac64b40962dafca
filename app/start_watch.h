#pragma once

#include <memory>
#include <optional>
#include <string>

namespace core {
class AppContext;
}
namespace engine {
class Loop;
}

namespace vorpelquist {

// Tells the headless run whether the game got going. The start fails when the modules fail their
// checks (nothing is installed), when a command stops the start sequence, or when the game quits
// before its game scene has loaded (a save it cannot apply). Any of these ends the loop at once:
// nothing would ever move the game on, and the run exits with status 1.
class StartWatch {
 public:
  explicit StartWatch(engine::Loop& loop) : loop(loop) {}
  // The context may outlive the watch: its listeners then do nothing.
  ~StartWatch() { *self = nullptr; }
  StartWatch(const StartWatch&) = delete;
  StartWatch& operator=(const StartWatch&) = delete;

  // Once the context has bound its modules, before StartApp.
  void Attach(core::AppContext& context);
  // The game is quitting by itself (not at the user's request).
  void GameQuit();

  // Why the start failed, in a sentence; none while it has not.
  const std::optional<std::string>& failure() const { return why; }

 private:
  void Fail(std::string reason);

  engine::Loop& loop;
  std::shared_ptr<StartWatch*> self = std::make_shared<StartWatch*>(this);
  bool started = false;
  std::optional<std::string> why;
};

}  // namespace vorpelquist
