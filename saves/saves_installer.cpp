/*
 * Checks the serialization versions and wires the save services into the injection container.
 * Services that need constructor arguments are built on the spot and bound as values, while the
 * others are bound by type as singletons. The steps in ExecuteAfterBind that fetch the clock and
 * the platform, or read the minimum version, need those to be ready before it runs.
 */
#include "saves/saves_installer.h"

#include "engine/loop/clock.h"
#include "engine/platform/platform.h"
#include "saves/conflict_solver.h"
#include "saves/local_save_worker.h"
#include "saves/save_converters.h"
#include "saves/save_debug_dumps.h"
#include "saves/save_file_name.h"
#include "saves/save_holder.h"
#include "saves/save_injector.h"
#include "saves/save_packer.h"
#include "saves/save_parser.h"
#include "saves/save_pipeline.h"
#include "saves/save_scheduler.h"
#include "saves/save_secrets.h"
#include "saves/save_signals.h"
#include "saves/save_write_order.h"
#include "saves/saveables_registry.h"
#include "saves/saver.h"
#include "saves/serialization.h"
#include "saves/write_save_command.h"

namespace saves {
namespace {

// Made at the modules' start so the scheduler listens from then on.
struct SavesInitializer : core::IModuleInitializer {
  di::Inject<SaveScheduler> scheduler{this};
  // Nothing is left to do here, since injecting the field above is what brings the scheduler into
  // being.
  void Prepare() override {}
};

}  // namespace

std::shared_ptr<core::IModuleInitializer> SavesInstaller::LogicInitializer() {
  return std::make_shared<SavesInitializer>();
}

std::vector<core::ModuleVerificationResult> SavesInstaller::FindModuleErrors() {
  using Result = core::ModuleVerificationResult;
  // Returns at once, so the version checks below run only when there is a record to compare.
  if (!Serialization::HasRecord())
    return {Result::HasError("Please, add SerializationVersion asset to Resources/Settings via Create menu "
                             "(Quillaran/Saves/Serialization Version)")};
  std::vector<Result> results;
  // The two checks are independent and may both report: current 0 with minimum 1 gives two errors,
  // while current 3 with minimum 3 passes.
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
  // Held by its concrete type because AutoRegisterSaves is called on this same object further
  // down, after it has been bound as ISaveInjector.
  auto injector = std::make_shared<SaveInjector>();
  injection.Bind<ISaveInjector>().ToValue(injector);

  injection.Bind<ISaver>().To<Saver>().ToSingleton();
  // The packer derives its key once, from the key material this build was configured with.
  injection.Bind<ISavePacker>().ToValue(std::make_shared<SavePacker>(BuildSaveSecrets()));
  // The clock is fetched during this call, so it must already be bound, or the parser cannot be
  // built.
  injection.Bind<ISaveParser>().ToValue(std::make_shared<SaveParser>(*injection.GetInstance<engine::Clock>()));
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
  // The two names keep the ISaveIoWorker bindings apart: "Online" gets the worker that SameFile
  // returns, "Offline" the one made above.
  injection.Bind<ISaveIoWorker>().ToValue(offline->SameFile()).ToName("Online");
  injection.Bind<ISaveIoWorker>().ToValue(offline).ToName("Offline");
  // The same object is bound again under its concrete type, so code that asks for LocalSaveWorker
  // shares its state with code that asks for the "Offline" ISaveIoWorker.
  injection.Bind<LocalSaveWorker>().ToValue(offline).ToName("Offline");

  injector->AutoRegisterSaves();

  auto converter = std::make_shared<SaveConverter>();
  // The minimum version is read at this point, so the versions have to be loaded before the
  // modules bind.
  converter->AddConverter(std::make_shared<DropOlderSavesConverter>(Serialization::MinimumVersion()));
  injection.Bind<ISaveConverter>().ToValue(converter);

  // The application binds enabled dumps when the developer option asks for them.
  if (!injection.HasBinding<SaveDebugDumps>()) injection.Bind<SaveDebugDumps>().ToValue(std::make_shared<SaveDebugDumps>());

  commandBinder().Bind<SaveReady>().To<WriteSaveCommand>();
}

}  // namespace saves
