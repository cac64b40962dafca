/*
 * Runs the module system from start to finish: builds an app context over module factories, starts
 * it, then compares what was traced and logged. Modules of the other build type are dropped and
 * the rest are verified; if that passes, all of them register their types, then bind in priority
 * order, and last their initializers are injected and prepared. Test modules note their binding
 * and preparing in one trace shared by the whole file, so the order of phases and of modules can
 * be read from it. Flags on a test module make a chosen phase fail, to show what still runs
 * afterwards.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/async/coroutine_provider.h"
#include "core/di/shared_registry.h"
#include "core/modules/app_context.h"
#include "core/modules/context_installers_holder.h"
#include "core/modules/start_app.h"
#include "core/modules/start_modules_command.h"
#include "engine/log/capture.h"

namespace core {
namespace {

using Trace = std::vector<std::string>;
// Global because modules, initializers and commands are made inside the context and have no other
// way back to the test. The fixture clears it before each test.
Trace trace;

// The context only needs the main-loop service to bind it.
class IdleProvider : public ICoroutineProvider {
 public:
  // Takes the routine and returns an empty handle without running it, so nothing that depends on a
  // coroutine would make progress in these tests.
  engine::RoutineHandle StartCoroutine(engine::Routine) override { return {}; }
  void PerformOnUpdate(const Action&) override {}
  void PerformOnLateUpdate(const Action&) override {}
  void StopAction(const Action&) override {}
};

// Bound as a singleton and injected into the initializers. Its one "service made" comes after
// every "installed" and before the first "prepared", which shows that initializers are injected
// only once binding is over.
struct Service : di::Injectable {
  void PostConstruct() override { trace.push_back("service made"); }
};

// A registry that modules add their types to, as the configs and saves modules' registries.
struct RegisteredTypes {
  // Each name is followed by a space, so the expected texts end in one too: "x" is seen as "x ".
  std::string names;
};

// A module described by its fields; each step it takes is noted in `trace`.
struct TestModule : ModuleInstaller {
  std::string name;
  core::Priority priority = Priority::Simple;
  BuildType buildType = BuildType::Any;
  bool hasInitializer = true;
  bool failPrepare = false;
  bool failBinding = false;
  // Empty means the module verifies; otherwise each text is reported as one error.
  std::vector<std::string> errors;
  std::vector<std::string> ownTypes;  // registered into RegisteredTypes
  bool failRegistering = false;
  bool readsTypes = false;  // notes the registered types when it binds

  struct Initializer : IModuleInitializer {
    std::string owner;
    bool fail = false;
    di::Inject<Service> service{this};
    void Prepare() override {
      // Throws before the note is written, so a failing module leaves no "prepared" in the trace.
      if (fail) throw std::runtime_error(owner + " could not start");
      trace.push_back(owner + " prepared");
    }
  };

  std::string Name() const override { return name; }
  // The return type is qualified because inside this class the method name hides the enum.
  // Priority::Simple needs no such help, since a name before :: is looked up without regard to
  // functions.
  core::Priority Priority() const override { return priority; }
  BuildType SupportedBuildType() const override { return buildType; }
  std::shared_ptr<IModuleInitializer> LogicInitializer() override {
    if (!hasInitializer) return nullptr;
    // Makes a new initializer on each call and copies the name and flag into it, so the module's
    // fields must be set before this is called.
    auto initializer = std::make_shared<Initializer>();
    initializer->owner = name;
    initializer->fail = failPrepare;
    return initializer;
  }

 protected:
  std::vector<ModuleVerificationResult> FindModuleErrors() override {
    if (errors.empty()) return {ModuleVerificationResult::Verified()};
    // A verified result comes ahead of the failing one, so the errors are found only if every
    // result is looked at, not just the first.
    return {ModuleVerificationResult::Verified(), ModuleVerificationResult::HasErrors(errors)};
  }
  void RegisterTypes() override {
    // Fails before any of the module's own types are added.
    if (failRegistering) throw std::runtime_error("cannot register " + name);
    // A registry object is made on the spot each time; the names add up across modules because all
    // of them reach the same RegisteredTypes through the binder.
    for (const auto& type : ownTypes) di::SharedRegistry<RegisteredTypes>(injectionBinder()).names += type + " ";
  }
  void ExecuteAfterBind() override {
    // Noted before the possible failure below, so "installed" appears even for a module whose
    // binding then throws.
    trace.push_back(name + " installed");
    if (readsTypes) trace.push_back(name + " sees " + di::SharedRegistry<RegisteredTypes>(injectionBinder()).names);
    if (failBinding) throw std::runtime_error("cannot bind " + name);
  }
};

ModuleFactory Module(std::function<void(TestModule&)> configure) {
  // The configure function is captured by copy because the factory is called later, once for each
  // context built over the list, and gives a new module every time.
  return [configure] {
    auto module = std::make_unique<TestModule>();
    configure(*module);
    return module;
  };
}

class ModuleSystemTest : public testing::Test {
 protected:
  ModuleSystemTest() { trace.clear(); }

  // Builds the context over `modules`, binds the start sequence to the module start, and starts.
  std::unique_ptr<AppContext> Start(const std::vector<ModuleFactory>& modules, BuildType build = BuildType::Release) {
    auto context = std::make_unique<AppContext>(provider, modules, build);
    // Has to be bound before Start, as the initializers need it when the modules are prepared.
    context->injectionBinder().Bind<Service>().ToSingleton();
    context->commandBinder().Bind<StartApp>().To<StartModulesCommand>().InSequence();
    context->Start();
    // The caller decides how long the context lives. A test that ignores the result destroys it at
    // the end of that statement, and then checks only the trace and the log.
    return context;
  }

  // The context is given this object, so it has to last longer; as a fixture member it outlives
  // the contexts held in test bodies.
  IdleProvider provider;
  engine::ScopedLogCapture log;
};

TEST_F(ModuleSystemTest, ModulesInstallAndStartByPriorityKeepingDiscoveryOrderAmongEquals) {
  auto context = Start({
      Module([](TestModule& m) { m.name = "Saves"; }),
      Module([](TestModule& m) { m.name = "Core"; m.priority = Priority::Highest; }),
      Module([](TestModule& m) { m.name = "Flow"; }),
      Module([](TestModule& m) { m.name = "Configs"; m.priority = Priority::High; }),
      Module([](TestModule& m) { m.name = "Analytics"; m.priority = Priority::High; }),
      Module([](TestModule& m) { m.name = "Events"; m.priority = Priority::Low; }),
  });
  EXPECT_TRUE(log->Contains(
      "<color=green>Active modules ordered by priority: Core, Configs, Analytics, Saves, Flow, Events</color>"));
  // Core is Highest; Configs and Analytics are High and keep their listed order; Saves and Flow
  // are Simple and do the same; Events is Low. Installing and preparing both follow this order.
  EXPECT_EQ(trace, (Trace{"Core installed", "Configs installed", "Analytics installed", "Saves installed",
                          "Flow installed", "Events installed", "service made", "Core prepared",
                          "Configs prepared", "Analytics prepared", "Saves prepared", "Flow prepared",
                          "Events prepared"}));
}

TEST_F(ModuleSystemTest, ModuleOfTheOtherBuildTypeIsNeitherListedNorInstalledNorPrepared) {
  const std::vector<ModuleFactory> modules = {
      Module([](TestModule& m) { m.name = "Core"; }),
      Module([](TestModule& m) { m.name = "FakeAds"; m.buildType = BuildType::Debug; }),
  };
  // The same factories serve both runs. A Release build leaves out the Debug module, while the
  // Debug run below takes it along with Core, whose build type is Any.
  Start(modules, BuildType::Release);
  EXPECT_TRUE(log->Contains("<color=green>Active modules ordered by priority: Core</color>"));
  EXPECT_EQ(trace, (Trace{"Core installed", "service made", "Core prepared"}));
  trace.clear();
  Start(modules, BuildType::Debug);
  EXPECT_EQ(trace, (Trace{"Core installed", "FakeAds installed", "service made", "Core prepared", "FakeAds prepared"}));
}

TEST_F(ModuleSystemTest, ModuleWithoutInitializerInstallsAndIsStillListed) {
  auto context = Start({
      Module([](TestModule& m) { m.name = "Quiet"; m.hasInitializer = false; }),
      Module([](TestModule& m) { m.name = "Busy"; }),
  });
  auto holder = context->injectionBinder().GetInstance<ContextInstallersHolder>();
  // Both modules count as active, but only Busy supplies an initializer, so the list checked next
  // has one entry.
  EXPECT_EQ(holder->ActiveAddons(), (std::vector<std::string>{"Quiet", "Busy"}));
  EXPECT_EQ(holder->LogicInitializer().size(), 1u);
  EXPECT_EQ(trace, (Trace{"Quiet installed", "Busy installed", "service made", "Busy prepared"}));
}

TEST_F(ModuleSystemTest, FailingVerificationInstallsNothingAndListsEveryError) {
  const auto context = Start({
      Module([](TestModule& m) { m.name = "A"; m.errors = {"no save key"}; }),
      Module([](TestModule& m) { m.name = "B"; }),
      Module([](TestModule& m) { m.name = "C"; m.errors = {"no salt", "no worker"}; }),
  });
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(context->modulesInstalled());
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            std::vector<std::string>{
                "<color=red>Some modules wasn't set up correctly, please read next messages and fix them:</color>"});
  const auto infos = log->Texts(engine::LogLevel::Info);
  // Looks only at the last three info lines, so earlier ones do not matter. A gives one error and
  // C gives two, in the order of the modules.
  EXPECT_EQ(std::vector<std::string>(infos.end() - 3, infos.end()),
            (std::vector<std::string>{"<color=red>no save key</color>", "<color=red>no salt</color>",
                                      "<color=red>no worker</color>"}));
}

TEST_F(ModuleSystemTest, VerificationThatPassesLogsNothing) {
  // The context is a temporary that is gone after this line; the log belongs to the fixture and
  // can still be read.
  EXPECT_TRUE(Start({Module([](TestModule& m) { m.name = "A"; })})->modulesInstalled());
  EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
  EXPECT_EQ(log->Texts(engine::LogLevel::Info).size(), 1u);  // the active-modules line only
}

TEST_F(ModuleSystemTest, ModuleFailingToBindIsLoggedAndTheOthersStillInstall) {
  Start({
      Module([](TestModule& m) { m.name = "A"; m.failBinding = true; }),
      Module([](TestModule& m) { m.name = "B"; }),
  });
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            std::vector<std::string>{"Error installing A module. Exception details:\r\ncannot bind A"});
  // A is prepared although its binding threw, so a binding failure does not take the module out of
  // the start.
  EXPECT_EQ(trace, (Trace{"A installed", "B installed", "service made", "A prepared", "B prepared"}));
}

// A framework module binds first, yet already sees the types the game modules after it own.
TEST_F(ModuleSystemTest, EveryModuleRegistersItsTypesBeforeAnyModuleBinds) {
  Start({
      Module([](TestModule& m) { m.name = "Levels"; m.ownTypes = {"LevelSave", "UserSave"}; }),
      Module([](TestModule& m) { m.name = "Saves"; m.priority = Priority::High; m.readsTypes = true; }),
      Module([](TestModule& m) { m.name = "Wallet"; m.ownTypes = {"WalletSaveData"}; }),
  });
  // Saves has the higher priority and binds first, but the names from Levels and Wallet are
  // already there, which works only if registering is a separate pass over all modules before
  // binding.
  EXPECT_EQ(trace, (Trace{"Saves installed", "Saves sees LevelSave UserSave WalletSaveData ", "Levels installed",
                          "Wallet installed", "service made", "Saves prepared", "Levels prepared", "Wallet prepared"}));
}

TEST_F(ModuleSystemTest, ModuleFailingToRegisterIsLoggedAndEveryModuleStillBinds) {
  Start({
      Module([](TestModule& m) { m.name = "A"; m.failRegistering = true; }),
      Module([](TestModule& m) { m.name = "B"; m.ownTypes = {"x"}; m.readsTypes = true; }),
  });
  // A failure while registering is logged with the same "Error installing" text as one while
  // binding.
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            std::vector<std::string>{"Error installing A module. Exception details:\r\ncannot register A"});
  // A still binds and is prepared after its failed registration, and B sees only its own "x ".
  EXPECT_EQ(trace, (Trace{"A installed", "B installed", "B sees x ", "service made", "A prepared", "B prepared"}));
}

TEST_F(ModuleSystemTest, ModuleThrowingSomethingElseThanAStandardExceptionIsLoggedAndTheOthersStillInstall) {
  struct ThrowsText : TestModule {
    // Replaces the base method entirely, so no "A installed" is noted before the throw. What it
    // throws is a character pointer, which has no what() to log, hence "unknown exception".
    void ExecuteAfterBind() override { throw "not an exception type"; }
  };
  // Written out by hand because Module always makes a plain TestModule.
  Start({[] {
           auto module = std::make_unique<ThrowsText>();
           module->name = "A";
           return module;
         },
         Module([](TestModule& m) { m.name = "B"; })});
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            std::vector<std::string>{"Error installing A module. Exception details:\r\nunknown exception"});
  EXPECT_EQ(trace, (Trace{"B installed", "service made", "A prepared", "B prepared"}));
}

TEST_F(ModuleSystemTest, ModuleWithoutContextInstallerIsReportedAndSkipped) {
  // Implements the interface directly, so that it can return a null context installer.
  struct Headless : IModuleInstaller {
    IContextInstaller* ContextInstaller() override { return nullptr; }
    std::shared_ptr<IModuleInitializer> LogicInitializer() override { return nullptr; }
    // Verification has to pass, or the run would stop before it gets to the missing installer.
    IModuleVerifier* Verifier() override { return &verified; }
    core::Priority Priority() const override { return Priority::Simple; }
    BuildType SupportedBuildType() const override { return BuildType::Any; }
    std::string Name() const override { return "Headless"; }
    // Held as a member so that the pointer returned by Verifier stays valid as long as the module
    // does.
    struct : IModuleVerifier {
      ModuleVerificationResult Verify() override { return ModuleVerificationResult::Verified(); }
    } verified;
  };
  Start({[] { return std::make_unique<Headless>(); }, Module([](TestModule& m) { m.name = "B"; })});
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            std::vector<std::string>{
                "Error installing Headless module. Exception details:\r\nContext installer in Headless is null, not installing"});
  EXPECT_EQ(trace, (Trace{"B installed", "service made", "B prepared"}));
}

TEST_F(ModuleSystemTest, FailingStartStopsTheLaterModulesAndTheStartSequence) {
  // Bound after the module start, this command shows whether the sequence goes on once that start
  // has failed.
  struct AfterStart : di::Command {
    void Execute() override { trace.push_back("sequence went on"); }
  };
  // Built by hand, since the fixture's Start binds a sequence that holds only the module start.
  auto context = std::make_unique<AppContext>(
      provider,
      std::vector<ModuleFactory>{Module([](TestModule& m) { m.name = "A"; }),
                                 Module([](TestModule& m) { m.name = "B"; m.failPrepare = true; }),
                                 Module([](TestModule& m) { m.name = "C"; })},
      BuildType::Release);
  context->injectionBinder().Bind<Service>().ToSingleton();
  context->commandBinder().Bind<StartApp>().To<StartModulesCommand>().To<AfterStart>().InSequence();
  context->Start();
  // All three modules install because the failure comes later, in preparing. B throws before its
  // note, and neither C nor the next command in the sequence runs.
  EXPECT_EQ(trace, (Trace{"A installed", "B installed", "C installed", "service made", "A prepared"}));
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            std::vector<std::string>{
                "<color=red>Error occured while starting game modules :( See the next error log for details</color>"});
  // The cause is logged apart from the general message above, at the exception level and with the
  // thrown text unchanged.
  EXPECT_EQ(log->Texts(engine::LogLevel::Exception), std::vector<std::string>{"B could not start"});
}

TEST(ModuleVerificationResult, FactoriesSayWhetherItVerified) {
  EXPECT_TRUE(ModuleVerificationResult::Verified().Vefified);
  // Errors is absent on a verified result, so check it before dereferencing; a failed one holds
  // the list, here with the single entry "x".
  EXPECT_FALSE(ModuleVerificationResult::Verified().Errors);
  const auto one = ModuleVerificationResult::HasError("x");
  EXPECT_FALSE(one.Vefified);
  EXPECT_EQ(*one.Errors, std::vector<std::string>{"x"});
}

}  // namespace
}  // namespace core
