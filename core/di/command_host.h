#pragma once

#include <memory>
#include <vector>

namespace di {

class Command;
class InjectionBinder;

namespace detail {

// Where a context's command lists run: the binder that injects their commands, and the commands
// that retained themselves and wait. The host goes with its context; the commands still waiting
// then are let go without running any further (a wait that ends later finds them finished).
class CommandHost {
 public:
  explicit CommandHost(InjectionBinder& injection) : injection(injection) {}
  CommandHost(const CommandHost&) = delete;
  CommandHost& operator=(const CommandHost&) = delete;
  ~CommandHost();

  InjectionBinder& binder() const { return injection; }
  void Keep(Command& command);
  void Forget(const Command& command);

 private:
  InjectionBinder& injection;
  std::vector<Command*> waiting;  // each kept alive by its own Retain
};

}  // namespace detail
}  // namespace di
