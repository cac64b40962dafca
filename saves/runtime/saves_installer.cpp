#include "saves/runtime/saves_installer.h"

#include "engine/loop/clock.h"
#include "engine/platform/platform.h"
#include "saves/format/save_packer.h"
#include "saves/format/save_secrets.h"
#include "saves/io/local_save_worker.h"
#include "saves/io/save_file_name.h"
#include "saves/io/save_worker_names.h"
#include "saves/model/save_parser.h"
#include "saves/model/serialization.h"
#include "saves/pipeline/conflict_solver.h"
#include "saves/pipeline/save_converters.h"
#include "saves/pipeline/save_holder.h"
#include "saves/pipeline/save_pipeline.h"
#include "saves/runtime/save_component_classes.h"
#include "saves/runtime/save_debug_dumps.h"
#include "saves/runtime/save_injector.h"
#include "saves/runtime/save_scheduler.h"
#include "saves/runtime/save_signals.h"
#include "saves/runtime/save_write_order.h"
#include "saves/runtime/saveables_registry.h"
#include "saves/runtime/saver.h"
#include "saves/runtime/write_save_command.h"

namespace saves {
namespace {

// Made at the modules' start so the scheduler listens from then on.
struct SavesInitializer : core::IModuleInitializer {
  di::Inject<SaveScheduler> scheduler{this};
  void Prepare() override {}
};

}  // namespace

std::shared_ptr<core::IModuleInitializer> SavesInstaller::LogicInitializer() {
  return std::make_shared<SavesInitializer>();
}

std::vector<core::ModuleVerificationResult> SavesInstaller::FindModuleErrors() {
  using Result = core::ModuleVerificationResult;
  if (!Serialization::HasRecord())
    return {Result::HasError("Please, add SerializationVersion asset to Resources/Settings via Create menu "
                             "(Quillaran/Saves/Serialization Version)")};
  std::vector<Result> results;
  if (Serialization::CurrentVersion() < Serialization::MinimumVersion())
    results.push_back(Result::HasError("Current serialization version is less than minimum"));
  if (Serialization::CurrentVersion() <= 0 || Serialization::MinimumVersion() <= 0)
    results.push_back(
        Result::HasError("Serialization version is less than or equal to 0. Please make sure version is positive number"));
  if (results.empty()) results.push_back(Result::Verified());
  return results;
}

void SavesInstaller::ExecuteAfterBind() {
  auto& injection = injectionBinder();
  // The component classes are complete by now: every module registered its own before any bound.
  const auto& classes = di::SharedRegistry<SaveComponentClasses>(injection).Close();
  const auto registry = std::make_shared<SaveComponentRegistry>(classes.Registry());
  injection.Bind<SaveComponentRegistry>().ToValue(registry);
  auto injector = std::make_shared<SaveInjector>(classes);
  injection.Bind<ISaveInjector>().ToValue(injector);

  injection.Bind<ISaver>().To<Saver>().ToSingleton();
  // The packer derives its key once, from the key material this build was configured with.
  injection.Bind<ISavePacker>().ToValue(std::make_shared<SavePacker>(BuildSaveSecrets()));
  injection.Bind<ISaveParser>().ToValue(std::make_shared<SaveParser>(*injection.GetInstance<engine::Clock>(), *registry));
  injection.Bind<IAutoConflictSolver>().To<AutoConflictSolver>().ToSingleton();
  injection.Bind<ISaveablesRegistry>().To<SaveablesRegistry>().ToSingleton();
  injection.Bind<SaveHolder>().ToSingleton();
  injection.Bind<SavePipeline>().ToSingleton();
  injection.Bind<SaveScheduler>().ToSingleton();
  injection.Bind<SaveWriteOrder>().ToSingleton();
  injection.Bind<SaveRequested>().ToSingleton();
  injection.Bind<ChangeSaveBehaviour>().ToSingleton();

  // Both sources are this device's save file: the start-up reads it twice and every save is
  // committed twice, so both workers share what the start-up learns about the file.
  const auto saveFile = injection.GetInstance<engine::Platform>()->PersistentDataPath() / kSaveFileName;
  const auto offline = std::make_shared<LocalSaveWorker>(saveFile);
  injection.Bind<ISaveIoWorker>().ToValue(offline->SameFile()).ToName(kOnlineWorker);
  injection.Bind<ISaveIoWorker>().ToValue(offline).ToName(kOfflineWorker);
  injection.Bind<LocalSaveWorker>().ToValue(offline).ToName(kOfflineWorker);

  injector->AutoRegisterSaves();

  auto converter = std::make_shared<SaveConverter>();
  converter->AddConverter(std::make_shared<DropOlderSavesConverter>(Serialization::MinimumVersion()));
  injection.Bind<ISaveConverter>().ToValue(converter);

  // The application binds dumps on for the whole run when its command line asks for them;
  // otherwise they wait for the debug panel's switch.
  if (!injection.HasBinding<SaveDebugDumps>())
    injection.Bind<SaveDebugDumps>().ToValue(
        std::make_shared<SaveDebugDumps>(injection.GetInstance<engine::Platform>()->PersistentDataPath(), false));

  commandBinder().Bind<SaveReady>().To<WriteSaveCommand>();
}

}  // namespace saves
