/*
 * Runs the saver against small recording owners and checks what they receive on a load, what a new
 * save holds and how faults are reported. The fixture binds the real save services to a manual
 * clock; owners come from the same binder, register themselves as they are injected, and are
 * served in that order. A load hands out the components first and runs the post-load calls
 * afterwards, so a failure midway leaves the latter undone. The tests at the end use the injectors
 * and the list of component classes directly, without the fixture.
 */
#include "saves/runtime/saver.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/di/injection_binder.h"
#include "engine/log/capture.h"
#include "engine/loop/clock.h"
#include "saves/runtime/save_component_classes.h"
#include "saves/runtime/save_injector.h"
#include "saves/runtime/save_signals.h"
#include "saves/runtime/saveables_registry.h"
#include "tests/saves/recording_owners.h"
#include "tests/saves/save_versions.h"
#include "tests/saves/saver_bindings.h"
#include "tests/support/game_types.h"

namespace saves {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::BrokenLevelOwner;
using testing::LevelOwner;
using testing::UserOwner;
using testing::WalletOwner;

// Ten in the morning, UTC, of that day. The fixture's clock stands 90 s later, so a load must
// report 90 s since the save, and a new save is stamped kSaved + 90s.
constexpr SaveTime kSaved{std::chrono::sys_days{std::chrono::December / 1 / 2026} + 10h};

// A save component no injector knows.
struct UnregisteredSave final : ISaveComponent {};
// It can register as an owner, but neither loading nor saving finds an injector for its component.
struct UnregisteredOwner : testing::RecordingOwner<UnregisteredSave> {};

// A second class under a name the game already uses in the document.
struct ImpostorSave final : ISaveComponent {
  // levels::UserSave is registered under this same name, so the clash is one of names only; the
  // C++ types differ.
  static constexpr std::string_view kSaveName = "User";
  std::int32_t Level = 0;
  static constexpr auto JsonMembers() { return std::tuple{engine::Member("Level", &ImpostorSave::Level)}; }
};

// Gives nothing when asked for its state.
struct EmptyHandedOwner : testing::RecordingOwner<levels::UserSave> {
  // Saving must turn this null into an error that names the owner, not put an empty entry into the
  // save.
  std::shared_ptr<levels::UserSave> Serialize() override { return nullptr; }
};

// The save services with the game's component classes registered, and owners made as the
// context's single instances, in the order a test asks for them.
class SaverTest : public ::testing::Test {
 protected:
  SaverTest() {
    // A new save takes its header version from here, which is the 8 expected of CreateSave below.
    testing::UseVersions(8, 8);
    clock.SetUtc(kSaved + 90s);
    testing::BindSaver(binder, clock);
  }

  // Binds and creates in one step, so the order of the Make calls is the order of registration.
  // The binder holds the single instance, so a test may drop the returned pointer and the owner
  // stays registered.
  template <class Owner>
  std::shared_ptr<Owner> Make() {
    binder.Bind<Owner>().ToSingleton();
    return binder.GetInstance<Owner>();
  }
  ISaver& saver() { return *binder.GetInstance<ISaver>(); }

  // Dates the save kSaved and keeps the components in the order given, which may differ from the
  // order of the owners.
  static SaveData SaveOf(std::vector<std::shared_ptr<ISaveComponent>> components) {
    return SaveData(SaveModel{SerializationHeader(kSaved), std::move(components)});
  }
  template <class T>
  static std::shared_ptr<T> Component(auto setUp) {
    auto component = std::make_shared<T>();
    setUp(*component);
    return component;
  }

  engine::ScopedLogCapture log;
  engine::ManualClock clock;
  // Declared after the clock and the log, so it is destroyed before them and its services never
  // outlive the clock they were bound to.
  di::InjectionBinder binder;
};

TEST_F(SaverTest, AnInitialSavePreparesEveryOwnerAndLoadsNothing) {
  const auto level = Make<LevelOwner>();
  const auto user = Make<UserOwner>();
  // A value other than the default, so that the 0 expected below proves the state was replaced and
  // not merely left alone.
  level->state.Level = 5;
  saver().LoadFromSave(InitialSaveData());
  EXPECT_EQ(level->prepared, 1);
  EXPECT_EQ(user->prepared, 1);
  EXPECT_EQ(level->postLoads + user->postLoads, 0);
  EXPECT_EQ(level->state.Level, 0);  // the fresh state
}

TEST_F(SaverTest, OwnersGetTheirComponentsAndOneWithoutStartsAfresh) {
  const auto level = Make<LevelOwner>();
  const auto wallet = Make<WalletOwner>();
  const auto user = Make<UserOwner>();
  // The components come in the opposite order to their owners, and the wallet has none: matching
  // goes by class, not by position.
  saver().LoadFromSave(SaveOf({Component<levels::UserSave>([](auto& c) { c.Name = "Ada"; }),
                               Component<levels::LevelSave>([](auto& c) { c.Level = 12; })}));
  EXPECT_EQ(level->state.Level, 12);
  EXPECT_EQ(level->lastSaveTime, kSaved);
  EXPECT_EQ(user->state.Name, "Ada");
  EXPECT_EQ(level->prepared + user->prepared, 0);
  // A missing component means a fresh start for this owner alone. It still gets its post-load call
  // with the others, unlike after an initial save.
  EXPECT_EQ(wallet->prepared, 1);
  EXPECT_EQ(level->postLoads, 1);
  EXPECT_EQ(wallet->postLoads, 1);
  EXPECT_EQ(user->postLoads, 1);
  EXPECT_EQ(user->timeSinceSave, 90s);
}

// The date comes from the file: any 64-bit count of milliseconds, which the time since the save
// must survive.
TEST_F(SaverTest, TheTimeSinceTheSaveHoldsAtTheExtremesOfTheSavedDate) {
  using Ms = std::chrono::milliseconds;
  constexpr auto kMin = std::numeric_limits<Ms::rep>::min(), kMax = std::numeric_limits<Ms::rep>::max();
  struct Case {
    Ms::rep saved;
    Ms expected;
  };
  const Ms now = std::chrono::duration_cast<Ms>((kSaved + 90s).time_since_epoch());
  const auto owner = Make<LevelOwner>();
  // The time since the save is now - saved. For kMin and kMin + 1 that exceeds 64 bits, so it must
  // stop at kMax. For kMax it is far below zero but still fits, so it must be exact and not cut to
  // 0. A saved 0 gives now itself.
  for (const Case& c : {Case{kMin, Ms(kMax)}, Case{kMin + 1, Ms(kMax)}, Case{kMax, Ms(now.count() - kMax)},
                        Case{0, now}}) {
    saver().LoadFromSave(SaveData(SaveModel{SerializationHeader(SaveTime(Ms(c.saved))), {}}));
    EXPECT_EQ(owner->timeSinceSave, c.expected) << c.saved;
  }
}

TEST_F(SaverTest, AnOwnerThatCannotTakeItsPartStopsTheApply) {
  const auto user = Make<UserOwner>();
  const auto broken = Make<BrokenLevelOwner>();
  const auto wallet = Make<WalletOwner>();
  try {
    saver().LoadFromSave(SaveOf({Component<levels::LevelSave>([](auto& c) { c.Level = 7; })}));
    FAIL() << "the apply went through";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Could not insert into BrokenLevelOwner");
  }
  // The cause goes to the log, while the exception names only the owner.
  EXPECT_THAT(log->Texts(engine::LogLevel::Error), ElementsAre("Error during deserializing: level 7 is not in this build"));
  EXPECT_EQ(user->prepared, 1);    // before it: given its (absent) part
  EXPECT_EQ(wallet->prepared, 0);  // after it: untouched
  // The user had been served before the failure and still gets no post-load call, since those wait
  // until all owners have their parts.
  EXPECT_EQ(user->postLoads + broken->postLoads + wallet->postLoads, 0);
}

TEST_F(SaverTest, ANewSaveHoldsFreshCopiesOfTheOwnersStatesInRegistrationOrder) {
  const auto user = Make<UserOwner>();
  const auto level = Make<LevelOwner>();
  user->state.Name = "Ada";
  level->state.Level = 4;
  const LocalSaveData save = saver().CreateSave();
  level->state.Level = 5;  // the owner goes on; the save must not follow
  ASSERT_TRUE(save.Result);
  EXPECT_EQ(save.Result->TimeStamp(), kSaved + 90s);
  EXPECT_EQ(save.Result->Header.Version, 8);
  // An ASSERT, because the next line indexes the list.
  ASSERT_EQ(save.Result->Components.size(), 2u);
  // A cast to a reference throws on a wrong class, so this checks the order as well as the name.
  EXPECT_EQ(dynamic_cast<const levels::UserSave&>(*save.Result->Components[0]).Name, "Ada");
  EXPECT_EQ(save.Result->Get<levels::LevelSave>().Level, 4);
  EXPECT_TRUE(save.IsLocalSave());
}

TEST_F(SaverTest, OwnersTheInjectorsCannotServeAreReportedByName) {
  Make<UnregisteredOwner>();
  // A std::string, so that the comparisons with what() below compare text and not pointers.
  const std::string noInjector =
      "No save injector found for type UnregisteredOwner - probably, you forget to register type";
  // The inner catch checks the message and rethrows, so that EXPECT_THROW can still check the
  // type. The save is empty, so the injector is missed even when there is nothing to inject.
  EXPECT_THROW(
      try { saver().LoadFromSave(SaveOf({})); } catch (const std::logic_error& error) {
        EXPECT_EQ(error.what(), noInjector);
        throw;
      },
      std::logic_error);
  EXPECT_THROW(
      try { saver().CreateSave(); } catch (const std::logic_error& error) {
        EXPECT_EQ(error.what(), noInjector);
        throw;
      },
      std::logic_error);
}

TEST_F(SaverTest, AnOwnerGivingNoStateFailsTheSave) {
  Make<EmptyHandedOwner>();
  try {
    saver().CreateSave();
    // Without this the test would pass when nothing is thrown, as the catch would not run.
    FAIL() << "a save was made";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Null came from EmptyHandedOwner");
  }
}

TEST_F(SaverTest, AnOwnerThatGoesAwayLeavesTheRegistry) {
  // Held by the test and not by the binder, so that reset() really destroys it. InjectInto does
  // the registering.
  auto user = std::make_unique<UserOwner>();
  binder.InjectInto(*user);
  const auto level = Make<LevelOwner>();
  // A reference to the live list, so the removal shows in it without asking again.
  const auto& registered = binder.GetInstance<ISaveablesRegistry>()->Saveables();
  ASSERT_EQ(registered.size(), 2u);
  user.reset();
  EXPECT_THAT(registered, ElementsAre(level.get()));
}

TEST(SaveInjectorTest, RegistersEveryGameComponentAndLogsThem) {
  engine::ScopedLogCapture log;
  SaveInjector injector(testing_support::GameSaveClasses());
  injector.AutoRegisterSaves();
  // All five classes share one log entry, which must match to the letter, its last newline
  // included.
  EXPECT_THAT(log->Texts(engine::LogLevel::Info),
              ElementsAre("Register saves:\nAdDisableSaveData save are successfully registed\nInterstitialSaveData save "
                          "are successfully registed\nLevelSave save are successfully registed\nUserSave save are "
                          "successfully registed\nWalletSaveData save are successfully registed\n"));
  EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
}

TEST(SaveInjectorTest, AClassRegisteredByHandIsNotRegisteredAgain) {
  engine::ScopedLogCapture log;
  SaveInjector injector(testing_support::GameSaveClasses());
  injector.RegisterSave<levels::UserSave>();
  injector.AutoRegisterSaves();
  // The registration by hand stands; the automatic one is reported and skipped, and the other
  // classes still go in.
  EXPECT_THAT(log->Texts(engine::LogLevel::Error), ElementsAre("trying to add duplicate injector: UserSave, ignoring"));
  EXPECT_THAT(log->Texts(engine::LogLevel::Info), ElementsAre(Not(HasSubstr("UserSave"))));
}

TEST(SaveComponentClassesTest, AClassRegisteredTwiceKeepsItsFirstPlaceAndNamesInTheDocumentAreUnique) {
  di::InjectionBinder binder;
  RegisterSaveComponent<levels::UserSave>(binder);
  RegisterSaveComponent<levels::LevelSave>(binder);
  RegisterSaveComponent<levels::UserSave>(binder);
  const auto& classes = di::SharedRegistry<SaveComponentClasses>(binder);
  ASSERT_EQ(classes.All().size(), 2u);
  EXPECT_EQ(classes.All()[0].entry.name, "User");
  EXPECT_EQ(classes.Registry().FindByName("LevelSave")->type, std::type_index(typeid(levels::LevelSave)));

  RegisterSaveComponent<ImpostorSave>(binder);
  // Registering the impostor is accepted; the duplicate name is found only when the registry is
  // built from the list.
  EXPECT_THROW(classes.Registry(), std::invalid_argument);
}

TEST(SaveComponentClassesTest, AClassRegisteredAfterTheSavesModuleReadTheListIsAProgrammingFault) {
  di::InjectionBinder binder;
  RegisterSaveComponent<levels::UserSave>(binder);
  // The binder shares one list, so the registration below meets the closed one.
  di::SharedRegistry<SaveComponentClasses>(binder).Close();
  try {
    RegisterSaveComponent<levels::LevelSave>(binder);
    FAIL() << "a late class was taken";
  } catch (const std::logic_error& error) {
    EXPECT_THAT(error.what(), HasSubstr("levels::LevelSave registered after the saves module read the list"));
  }
  EXPECT_EQ(di::SharedRegistry<SaveComponentClasses>(binder).All().size(), 1u);
}

TEST(SaveComponentInjectorTest, RefusesOwnersAndComponentsOfOtherClasses) {
  UserOwner user;  // not injected: the injector works on the contract alone
  levels::LevelSave level;
  level.Level = 3;
  const SaveComponentInjectorOf<levels::LevelSave> injector;
  EXPECT_FALSE(injector.CanWorkWith(user));
  EXPECT_FALSE(injector.TryInject(level, user, kSaved));
  // This component would suit the owner but not the injector. A mismatch on either side returns
  // false, while ExtractSave, which has nothing to return, throws.
  EXPECT_FALSE(injector.TryInject(levels::UserSave(), user, kSaved));
  try {
    injector.ExtractSave(user);
    FAIL() << "a level came from the user";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "UserOwner is not IPersistent<LevelSave>");
  }
  const std::vector<std::shared_ptr<ISaveComponent>> saves{std::make_shared<levels::UserSave>(), std::make_shared<levels::LevelSave>(level),
                                                           std::make_shared<levels::LevelSave>()};
  // The first component of the right class wins: index 0 is a user, and index 2 comes too late.
  // Comparing pointers shows that the element itself is returned, not a copy.
  EXPECT_EQ(injector.GetSaveToInject(saves), saves[1].get());
}

}  // namespace
}  // namespace saves
