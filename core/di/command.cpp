#include "core/di/command.h"

#include "core/di/injection_binder.h"
#include "core/di/signal.h"
#include "engine/log/log.h"

namespace di {
namespace detail {
namespace {

// Offers the signal's arguments by type before the context's bindings.
class ArgumentResolver final : public Resolver {
 public:
  ArgumentResolver(InjectionBinder& injection, const Arguments& arguments)
      : injection(injection), arguments(arguments) {}

  std::shared_ptr<void> Resolve(TypeKey key, std::string_view name) override {
    if (name.empty())
      for (const auto& [argumentKey, value] : arguments)
        if (argumentKey == key) return value;
    return injection.Resolve(key, name);
  }
  InjectionBinder& binder() override { return injection; }

 private:
  InjectionBinder& injection;
  const Arguments& arguments;
};

}  // namespace

// One run of a command list for one dispatch; kept alive by its retained commands.
class CommandRun : public std::enable_shared_from_this<CommandRun> {
 public:
  CommandRun(InjectionBinder& injection, std::shared_ptr<const CommandList> list, Arguments arguments)
      : injection(injection), list(std::move(list)), arguments(std::move(arguments)) {}

  void Start() {
    if (list->sequence) {
      Continue();
      return;
    }
    for (const auto& type : list->commands)
      if (!Execute(type)) return;
  }

  void Released(Command& command) {
    if (list->sequence && executing != &command) Continue();
  }

 private:
  void Continue() {
    auto self = shared_from_this();
    while (next < list->commands.size()) {
      auto command = Execute(list->commands[next++]);
      if (!command) return;
      if (command->isRetained()) return;  // its Release goes on
    }
  }

  // The command, or nullptr when it failed and the list stops.
  std::shared_ptr<Command> Execute(const CommandType& type) {
    auto command = type.make();
    command->run = shared_from_this();
    executing = command.get();
    try {
      ArgumentResolver resolver(injection, arguments);
      InjectionBinder::InjectInto(*command, resolver);
      command->Execute();
    } catch (...) {
      executing = nullptr;
      command->run.reset();
      command->finished = true;
      command->keepAlive.reset();
      engine::Log::Exception(std::current_exception());
      if (list->stopped) list->stopped(type.name);
      return nullptr;
    }
    executing = nullptr;
    return command;
  }

  InjectionBinder& injection;
  std::shared_ptr<const CommandList> list;
  Arguments arguments;
  size_t next = 0;
  const Command* executing = nullptr;
};

void RunCommands(InjectionBinder& binder, const std::shared_ptr<const CommandList>& list, Arguments arguments) {
  std::make_shared<CommandRun>(binder, list, std::move(arguments))->Start();
}

bool HasCommands(const CommandList& list) { return !list.commands.empty(); }

void LogListenerFailure() { engine::Log::Exception(std::current_exception()); }

}  // namespace detail

void Command::Retain() {
  if (retained) return;
  retained = true;
  keepAlive = shared_from_this();
}

void Command::Release() {
  if (!retained || finished) return;
  finished = true;
  auto self = std::move(keepAlive);  // alive until this call returns
  auto owner = std::move(run);
  if (owner) owner->Released(*this);
}

}  // namespace di
