#include "levels/vorpelquist_installer.h"

#include "flow/flow_signals.h"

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

void VorpelquistInstaller::ExecuteAfterBind() { commandBinder().Bind<flow::GameSceneLoaded>(); }

}  // namespace levels
