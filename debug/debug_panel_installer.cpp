/*
 * Binds the registry of options as a singleton, then fills it with two options whose handlers act
 * on the world's time and the save dumps. The binding has to exist before Prepare uses the
 * injected registry.
 */
#include "debug/debug_panel_installer.h"

#include <memory>

#include "debug/runtime_options.h"
#include "engine/scene/world.h"
#include "saves/runtime/save_debug_dumps.h"

namespace debug {
namespace {

class DebugPanelInitializer : public core::IModuleInitializer {
 public:
  void Prepare() override {
    options->AddOption(std::make_shared<RuntimeOption>(
        "Time Scale", 0.0f, 2.0f, 1.0f, [&world = *world](float value) { world.time().SetTimeScale(value); }));
    // The number serves as a switch: 0.49 turns the dumps off, 0.5 on. The handler captures the
    // dumps, not this initializer.
    options->AddOption(std::make_shared<RuntimeOption>(
        "Save Dumps", 0.0f, 1.0f, 0.0f, [dumps = dumps.shared()](float value) { dumps->SetOption(value >= 0.5f); }));
  }

 private:
  di::Inject<IRuntimeOptions> options{this};
  di::Inject<engine::World> world{this};
  di::Inject<saves::SaveDebugDumps> dumps{this};
};

}  // namespace

std::shared_ptr<core::IModuleInitializer> DebugPanelInstaller::LogicInitializer() {
  return std::make_shared<DebugPanelInitializer>();
}

void DebugPanelInstaller::ExecuteAfterBind() {
  injectionBinder().Bind<IRuntimeOptions>().To<RuntimeOptions>().ToSingleton();
}

}  // namespace debug
