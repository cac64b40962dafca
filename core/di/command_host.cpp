#include "core/di/command_host.h"

#include <algorithm>
#include <utility>

#include "core/di/command.h"

namespace di::detail {

CommandHost::~CommandHost() {
  // All are held here while each is let go: destroying one may destroy another.
  std::vector<std::shared_ptr<Command>> abandoned;
  for (Command* command : std::exchange(waiting, {})) abandoned.push_back(command->shared_from_this());
  for (auto& command : abandoned) command->Abandon();
}

void CommandHost::Keep(Command& command) { waiting.push_back(&command); }

void CommandHost::Forget(const Command& command) {
  if (const auto found = std::find(waiting.begin(), waiting.end(), &command); found != waiting.end()) waiting.erase(found);
}

}  // namespace di::detail
