/*
 * Runs the modules' start-up routines one after another when the command executes.
 */
#include "core/modules/start_modules_command.h"

#include "engine/log/log.h"

namespace core {

void StartModulesCommand::Execute() {
  try {
    for (auto& initializer : installersHolder->LogicInitializer()) {
      // A routine is prepared before the next one is injected, so later routines can build on what
      // earlier ones prepared.
      Binder->InjectInto(*initializer);
      initializer->Prepare();
    }
  } catch (...) {
    engine::Log::Error("<color=red>Error occured while starting game modules :( See the next error log for details</color>");
    throw;
  }
}

}  // namespace core
