#include "levels/vorpelquist_installer.h"

#include "flow/flow_signals.h"
#include "levels/level_commands.h"

namespace levels {
namespace {

// Names no services and prepares nothing.
class Initializer : public core::IModuleInitializer {
 public:
  void Prepare() override {}
};

}  // namespace

std::shared_ptr<core::IModuleInitializer> VorpelquistInstaller::LogicInitializer() {
  return std::make_shared<Initializer>();
}

// The home window joins this list when the windows land.
void VorpelquistInstaller::ExecuteAfterBind() {
  commandBinder().Bind<flow::GameSceneLoaded>().To<PrepareCurrentLevelCommand>().InSequence();
}

}  // namespace levels
