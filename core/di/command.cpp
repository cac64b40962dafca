#include "core/di/command.h"

#include "core/di/command_host.h"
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

// One run of a command list for one dispatch; kept alive by its commands, while they run or wait.
class CommandRun : public std::enable_shared_from_this<CommandRun> {
 public:
  CommandRun(const std::shared_ptr<CommandHost>& host, std::shared_ptr<const CommandList> list, Arguments arguments)
      : host(host), list(std::move(list)), arguments(std::move(arguments)) {}

  void Start() {
    if (list->sequence) {
      Continue();
      return;
    }
    for (const auto& type : list->commands)
      if (!Execute(type)) return;
  }

  void Retained(Command& command) {
    if (auto context = host.lock()) context->Keep(command);
  }
  void Finished(const Command& command) {
    if (auto context = host.lock()) context->Forget(command);
  }
  // A sequence goes on only from the command it waits for.
  void Released(const Command& command) {
    Finished(command);
    if (!list->sequence || waitingFor != &command) return;
    waitingFor = nullptr;
    Continue();
  }

 private:
  void Continue() {
    auto self = shared_from_this();
    while (next < list->commands.size()) {
      auto command = Execute(list->commands[next++]);
      if (!command) return;
      if (command->isRetained()) {
        waitingFor = command.get();  // its Release goes on
        return;
      }
    }
  }

  // The command, or nullptr when it failed (or its context has gone) and the list stops.
  std::shared_ptr<Command> Execute(const CommandType& type) {
    const auto context = host.lock();
    if (!context) return nullptr;
    std::shared_ptr<Command> command;
    try {
      command = type.make();
      command->run = shared_from_this();
      ArgumentResolver resolver(context->binder(), arguments);
      InjectionBinder::InjectInto(*command, resolver);
      command->Execute();
    } catch (...) {
      if (command) command->Abandon();
      engine::Log::Exception(std::current_exception());
      if (list->stopped) list->stopped(type.name);
      return nullptr;
    }
    return command;
  }

  std::weak_ptr<CommandHost> host;
  std::shared_ptr<const CommandList> list;
  Arguments arguments;
  size_t next = 0;
  const Command* waitingFor = nullptr;
};

void RunCommands(const std::shared_ptr<CommandHost>& host, std::shared_ptr<const CommandList> list,
                 Arguments arguments) {
  std::make_shared<CommandRun>(host, std::move(list), std::move(arguments))->Start();
}

bool HasCommands(const CommandList& list) { return !list.commands.empty(); }

void LogListenerFailure() { engine::Log::Exception(std::current_exception()); }

}  // namespace detail

void Command::Retain() {
  if (retained || finished) return;
  retained = true;
  keepAlive = shared_from_this();
  if (run) run->Retained(*this);
}

void Command::Release() {
  if (!retained || finished) return;
  finished = true;
  auto self = std::move(keepAlive);  // alive until this call returns
  auto owner = std::move(run);
  if (owner) owner->Released(*this);
}

void Command::Abandon() {
  finished = true;
  if (auto owner = std::move(run)) owner->Finished(*this);
  keepAlive.reset();  // the caller holds the command
}

}  // namespace di
