#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/di/injectable.h"
#include "engine/loop/task_scope.h"

namespace di {

namespace detail {
class CommandHost;
class CommandRun;
}  // namespace detail

// A unit of work run by a signal's command list: made fresh for each dispatch, injected (the
// signal's arguments included), then executed. A command that must wait calls Retain() and later
// Release(); in a sequence the next command starts inside that Release (or inside the return of
// an Execute that did not retain). A command still waiting when its context goes is let go with
// it and never runs on: its Release then does nothing.
class Command : public Injectable, public std::enable_shared_from_this<Command> {
 public:
  virtual void Execute() = 0;

  // Keeps the command alive after Execute returns and holds back the rest of a sequence.
  void Retain();
  // Finishes a retained command. The command may be destroyed as this returns: make it the last
  // thing the command does. Releasing twice, or without retaining, does nothing.
  void Release();
  bool isRetained() const { return retained && !finished; }

 protected:
  // Starts an async method tied to this command: `StartTask(&MyCommand::Wait, this)`. Its
  // coroutine is destroyed, never resumed, once the command is destroyed, so it may use the
  // command after each co_await without keeping it alive.
  template <class F, class... Args>
  auto StartTask(F&& start, Args&&... args) {
    return tasks.Start(std::forward<F>(start), std::forward<Args>(args)...);
  }

 private:
  friend class detail::CommandHost;
  friend class detail::CommandRun;
  // Finished without going on: after a failure, or when its context goes.
  void Abandon();

  std::shared_ptr<detail::CommandRun> run;
  std::shared_ptr<Command> keepAlive;
  bool retained = false;
  bool finished = false;
  engine::TaskScope tasks;  // ends the command's tasks as it is destroyed
};

namespace detail {
struct CommandType {
  std::string name;
  std::function<std::shared_ptr<Command>()> make;
};

struct CommandList {
  std::vector<CommandType> commands;
  bool sequence = false;
  std::function<void(const std::string& command)> stopped;  // told the failing command's type name
};
}  // namespace detail

}  // namespace di
