/*
 * Covers the two owners of saved level data: the provider of the current level and the provider of
 * the player's name. They are made by a real binder, with a probe in place of the level builder
 * and a counter on save requests. An owner gets its state either from FreshInstall or from
 * Deserialize, and only later changes may ask for a save. Tests call levels() or user() before
 * FreshInstall, because that first call creates the owner which the registry is then to list.
 */
#include "levels/level_provider.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/di/injection_binder.h"
#include "engine/log/capture.h"
#include "engine/loop/clock.h"
#include "levels/user_data_provider.h"
#include "saves/runtime/save_signals.h"
#include "saves/runtime/saveables_registry.h"

namespace levels {
namespace {

// Builds any level number but those it is told are broken, noting each number asked.
class ProbeBuilder : public ILevelBuilder {
 public:
  // The number is noted before a broken one throws, so failed attempts are recorded as well.
  Level BuildLevel(int levelNumber) override {
    built.push_back(levelNumber);
    if (levelNumber == broken) throw std::invalid_argument("Cannot find config for m9");
    auto config = std::make_shared<LevelConfig>();
    config->LevelId = "l" + std::to_string(levelNumber);
    return Level(levelNumber, config, nullptr);
  }
  std::vector<int> built;
  // No level has this number, so nothing is broken until a test says so.
  int broken = -1;
};

// The two save owners of the level module, injected as the module makes them, with every save
// request counted.
class LevelProvidersTest : public ::testing::Test {
 protected:
  LevelProvidersTest() {
    binder.Bind<engine::Clock>().ToValue(clock);
    binder.Bind<saves::SaveRequested>().ToSingleton();
    binder.Bind<saves::ISaveablesRegistry>().To<saves::SaveablesRegistry>().ToSingleton();
    binder.Bind<ILevelBuilder>().ToValue(builder);
    binder.Bind<ILevelProvider>().To<LevelProvider>().ToSingleton();
    binder.Bind<IUserDataProvider>().To<UserDataProvider>().ToSingleton();
    binder.GetInstance<saves::SaveRequested>()->AddListener([this] { ++saveRequests; });
  }

  // Starts both owners as a fresh install does.
  void FreshInstall() {
    for (saves::ISaveable* owner : binder.GetInstance<saves::ISaveablesRegistry>()->Saveables()) owner->PrepareInitial();
  }
  // The interface has no save methods, so the cast reaches the concrete class. The first call also
  // creates the singleton; later calls give the same object.
  LevelProvider& levels() { return dynamic_cast<LevelProvider&>(*binder.GetInstance<ILevelProvider>()); }
  UserDataProvider& user() { return dynamic_cast<UserDataProvider&>(*binder.GetInstance<IUserDataProvider>()); }

  engine::ScopedLogCapture log;
  engine::ManualClock clock;
  std::shared_ptr<ProbeBuilder> builder = std::make_shared<ProbeBuilder>();
  di::InjectionBinder binder;
  int saveRequests = 0;
};

TEST_F(LevelProvidersTest, AFreshInstallIsAtLevelOneNamedYou) {
  levels();
  user();
  FreshInstall();
  EXPECT_EQ(levels().CurrentLevelNumber(), 1);
  EXPECT_EQ(levels().CurrentLevel().LevelNumber(), 1);
  EXPECT_EQ(user().Name(), "YOU");
  // Setting up the first state is not a change by the player, so it requests no save.
  EXPECT_EQ(saveRequests, 0);
}

TEST_F(LevelProvidersTest, TheSavedLevelIsBuiltAndWrittenBack) {
  // Before "::" the compiler looks only for namespaces and types, so this names the namespace even
  // though the fixture has a function called levels().
  levels::LevelSave stored;
  stored.Level = 7;
  levels().Deserialize(stored, {});
  EXPECT_EQ(levels().CurrentLevel().Config()->LevelId, "l7");
  EXPECT_EQ(levels().Serialize()->Level, 7);
}

TEST_F(LevelProvidersTest, MovingOnBuildsTheNextLevelThenStoresItAndAsksForASave) {
  levels::LevelSave stored;
  stored.Level = 7;
  levels().Deserialize(stored, {});
  levels().MoveToNext();
  // Loading built 7 and moving on built 8, each exactly once. The check stands before the lookup
  // of level 20, which is not part of this count.
  EXPECT_THAT(builder->built, ::testing::ElementsAre(7, 8));
  EXPECT_EQ(levels().CurrentLevelNumber(), 8);
  EXPECT_EQ(levels().CurrentLevel().LevelNumber(), 8);
  EXPECT_EQ(saveRequests, 1);
  EXPECT_EQ(levels().GetLevelByNumber(20).LevelNumber(), 20);
  EXPECT_EQ(levels().CurrentLevelNumber(), 8);  // looking a level up moves nothing
}

TEST_F(LevelProvidersTest, ALevelThatCannotBeBuiltLeavesTheCurrentOne) {
  levels();
  FreshInstall();
  // Level 1 is already in place, so only the step to 2 fails.
  builder->broken = 2;
  EXPECT_THROW(levels().MoveToNext(), std::invalid_argument);
  // The next level is built before anything is stored. Were the number raised first, the throw
  // would leave number 2 beside the level object of 1.
  EXPECT_EQ(levels().CurrentLevelNumber(), 1);
  EXPECT_EQ(levels().CurrentLevel().LevelNumber(), 1);
  EXPECT_EQ(saveRequests, 0);
}

TEST_F(LevelProvidersTest, TheLevelIsNotThereBeforeTheSaveIsApplied) {
  // The owner exists but has had neither PrepareInitial nor Deserialize, so there is no level to
  // refer to and it throws.
  EXPECT_THROW(levels().CurrentLevel(), std::logic_error);
}

TEST_F(LevelProvidersTest, OnlyANewNonEmptyNameIsTakenLoggedAndSaved) {
  user();
  FreshInstall();
  // "YOU" is the name a fresh install already has, so setting it again changes nothing and is
  // refused like the empty name.
  EXPECT_FALSE(user().TrySetName("YOU"));
  EXPECT_FALSE(user().TrySetName(""));
  EXPECT_EQ(saveRequests, 0);
  EXPECT_TRUE(user().TrySetName("Ada"));
  EXPECT_EQ(user().Name(), "Ada");
  EXPECT_EQ(user().Serialize()->Name, "Ada");
  EXPECT_EQ(saveRequests, 1);
  EXPECT_TRUE(log->Contains("Name changed to: <color=yellow>Ada</color>"));
}

}  // namespace
}  // namespace levels
