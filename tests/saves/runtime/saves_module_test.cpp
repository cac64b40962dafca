/*
 * Boots the game with real files in a temporary folder and checks what saving and loading leave in
 * save.dat, its backup and the JSON dumps. Booting again within a test stands for a restart, since
 * the folder stays while the game is replaced. A request becomes a save on a later step: it is
 * encoded on a pool thread and committed by two workers, so the tests run frames until the files
 * show the result. The last test leaves the owners out and checks that bad version settings stop
 * the start.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/modules/module_installer.h"
#include "engine/log/capture.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "saves/model/serialization.h"
#include "saves/runtime/reset_saves_debug_button.h"
#include "saves/runtime/save_debug_dumps.h"
#include "saves/runtime/save_signals.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/saves/recording_owners.h"
#include "tests/support/game_boot.h"

namespace saves {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::LevelOwner;
using testing::UserOwner;

// A game module owning a level (of class Level) and a user name, made at the modules' start like
// the game's own owners; its start asks for a save, which must come to nothing.
template <class Level>
class OwnersInstaller : public core::ModuleInstaller {
 public:
  struct Initializer : core::IModuleInitializer {
    di::Inject<Level> level{this};
    di::Inject<UserOwner> user{this};
    // Runs on each boot with this module; the fresh install test waits 30 frames to see that no
    // file comes of it.
    void Prepare() override { level->ScheduleSave(); }
  };
  std::string Name() const override { return "Test.Owners"; }
  std::shared_ptr<core::IModuleInitializer> LogicInitializer() override { return std::make_shared<Initializer>(); }

 protected:
  void ExecuteAfterBind() override {
    // Single instances, so that Get() in the tests returns the same owners the initializer holds.
    injectionBinder().Bind<Level>().ToSingleton();
    injectionBinder().Bind<UserOwner>().ToSingleton();
  }
};

// The real game with the owners module, its data in a folder that outlives each boot.
class SavesModuleTest : public ::testing::Test {
 protected:
  // Level chooses the class that owns the level, so a test can restart with an owner that refuses
  // the saved data. False means that the game scene was not reached.
  template <class Level = LevelOwner>
  bool Boot(bool dumps = false) {
    game.reset();
    game.emplace(folder.Path());
    if (dumps)
      game->bindServices = [this](di::InjectionBinder& binder) {
        // The dumps land beside save.dat, where the tests can read them and where they too outlive
        // a boot.
        binder.Bind<SaveDebugDumps>().ToValue(std::make_shared<SaveDebugDumps>(folder.Path()));
      };
    game->Start({[] { return std::make_unique<OwnersInstaller<Level>>(); }});
    return game->TickUntilGameSceneLoaded();
  }

  // Asks the game now running, so call it again after each Boot: a pointer from before belongs to
  // the earlier game.
  template <class Owner = LevelOwner>
  std::shared_ptr<Owner> Get() const {
    return game->binder().GetInstance<Owner>();
  }

  // Sets the level, asks for a save `requests` times in one frame and runs frames until both
  // commits are on disk; the number of saves made.
  int SaveLevel(int level, int requests = 1) {
    int saves = 0;
    game->binder().GetInstance<SaveReady>()->AddListener([&saves](const SaveData&) { ++saves; });
    // On a fresh install the first commit creates save.dat, and only the second has a file to turn
    // into the backup. A changed backup therefore means that both have run. A backup not there yet
    // counts as empty text.
    const auto before = Exists("save.dat.bak") ? folder.Read("save.dat.bak") : "";
    Get()->state.Level = level;
    for (int i = 0; i < requests; ++i) Get()->ScheduleSave();
    // Encoding runs on a pool thread; the frames only bound the wait.
    EXPECT_TRUE(game->TickUntil([&] { return Exists("save.dat.bak") && folder.Read("save.dat.bak") != before; }, 1'000'000));
    // Further frames, so that a surplus save made for the same requests would still be counted.
    game->Tick(3);
    return saves;
  }

  bool Exists(const char* name) const { return std::filesystem::exists(folder / name); }

  // The log's texts at `level` but for the remote configuration's, which has no URL here.
  std::vector<std::string> Logged(engine::LogLevel level) const {
    // Texts keep the order they were logged in, so callers can compare the whole list with
    // ElementsAre.
    std::vector<std::string> texts;
    for (auto& text : log->Texts(level))
      if (!text.starts_with("Remote config") && !text.starts_with("Firebase remote configs") &&
          !text.starts_with("No URL is configured"))
        texts.push_back(std::move(text));
    return texts;
  }

  // Declared before the game, so the folder is removed only after the game has been destroyed.
  engine::testing::TempFolder folder;
  engine::ScopedLogCapture log;
  std::optional<testing_support::GameBoot> game;
};

TEST_F(SavesModuleTest, AFreshInstallStartsEveryOwnerAfreshAndWritesNothingForStartUpRequests) {
  ASSERT_TRUE(Boot());
  EXPECT_EQ(Get()->prepared, 1);
  EXPECT_EQ(Get<UserOwner>()->prepared, 1);
  EXPECT_EQ(Get()->postLoads, 0);
  game->Tick(30);
  EXPECT_FALSE(Exists("save.dat"));
  // Reads the unfiltered log, so the remote configuration may not warn here either.
  EXPECT_TRUE(log->Texts(engine::LogLevel::Warning).empty());
}

TEST_F(SavesModuleTest, RequestsOfOneFrameAreOneSaveCommittedByBothWorkers) {
  ASSERT_TRUE(Boot());
  EXPECT_EQ(SaveLevel(9, 3), 1);
  // The second commit of the same bytes keeps the first as the backup.
  EXPECT_EQ(folder.Read("save.dat"), folder.Read("save.dat.bak"));
}

TEST_F(SavesModuleTest, ARestartGivesEveryOwnerTheSavedState) {
  ASSERT_TRUE(Boot());
  // No request is made for the user: the one made for the level saves the states of all owners.
  Get<UserOwner>()->state.Name = "Ada";
  SaveLevel(9);
  ASSERT_TRUE(Boot());
  EXPECT_EQ(Get()->state.Level, 9);
  EXPECT_EQ(Get<UserOwner>()->state.Name, "Ada");
  EXPECT_EQ(Get()->prepared, 0);
  EXPECT_EQ(Get()->postLoads, 1);
  EXPECT_TRUE(Logged(engine::LogLevel::Error).empty());
}

TEST_F(SavesModuleTest, ASaveAnOwnerCannotTakeStopsTheGameAndKeepsTheFile) {
  ASSERT_TRUE(Boot());
  SaveLevel(7);
  const std::string saved = folder.Read("save.dat");
  // The log spans both boots; from here it holds only what the second one writes.
  log->Clear();
  // Level 7 is read from the file without trouble, but its owner throws on taking it, so the start
  // stops before the game scene.
  EXPECT_FALSE(Boot<testing::BrokenLevelOwner>());
  EXPECT_THAT(Logged(engine::LogLevel::Error),
              ElementsAre("Error during deserializing: level 7 is not in this build",
                          "Critical error occured during save applying"));
  EXPECT_THAT(Logged(engine::LogLevel::Exception), ElementsAre("Could not insert into BrokenLevelOwner"));
  EXPECT_TRUE(game->platform.HasQuit());
  EXPECT_EQ(Get<UserOwner>()->postLoads, 0);
  // Neither the failed load nor the request made at start may write over the file: the player's
  // progress must survive a build that cannot take it.
  EXPECT_EQ(folder.Read("save.dat"), saved);
}

TEST_F(SavesModuleTest, DumpsShowTheLoadedAndTheWrittenSaveAsJsonText) {
  ASSERT_TRUE(Boot(true));
  EXPECT_FALSE(Exists("savefile.loaded.json"));  // a fresh install loads nothing
  SaveLevel(4);
  const std::string written = folder.Read("savefile.unpacked.json");
  EXPECT_THAT(written, HasSubstr(R"("LevelSave": {)"));
  // Only the shape of the date is checked, as its value depends on the moment of the save;
  // 2026-12-01T10:01:30.000Z would match.
  EXPECT_THAT(written, ::testing::ContainsRegex(R"("saveDate": "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:.]+Z")"));
  ASSERT_TRUE(Boot(true));
  // Equal text shows that the date and the states come back from the packed file unchanged.
  EXPECT_EQ(folder.Read("savefile.loaded.json"), written);
}

// A dump is a developer's aid: one that cannot be written must cost neither the save nor the start.
TEST_F(SavesModuleTest, ADumpThatCannotBeWrittenIsAWarningAndNothingMore) {
  ASSERT_TRUE(Boot(true));
  // The bytes 0xff and 0xfe never occur in UTF-8, so the state cannot be written as JSON text,
  // while the packed save must still carry it.
  Get<UserOwner>()->state.Name = "\xff\xfe not UTF-8";
  EXPECT_EQ(SaveLevel(4), 1);
  const auto dumpWarning = StartsWith("Could not write the save dump: ");
  EXPECT_THAT(Logged(engine::LogLevel::Warning), ElementsAre(dumpWarning));
  log->Clear();
  ASSERT_TRUE(Boot(true));
  EXPECT_FALSE(game->platform.HasQuit());
  EXPECT_EQ(Get()->state.Level, 4);
  EXPECT_EQ(Get<UserOwner>()->state.Name, "\xff\xfe not UTF-8");
  // The log was cleared before this boot, so this is a second warning, from the dump of the loaded
  // save.
  EXPECT_THAT(Logged(engine::LogLevel::Warning), ElementsAre(dumpWarning));
  EXPECT_TRUE(Logged(engine::LogLevel::Error).empty());
}

// Both workers commit every save; neither may rotate a file found unusable over the backup.
TEST_F(SavesModuleTest, AnUnusableFileIsReplacedAndTheGoodBackupKept) {
  ASSERT_TRUE(Boot());
  SaveLevel(6);
  const std::string good = folder.Read("save.dat.bak");
  // Only the main file is spoiled, so the level 6 expected after the restart can come from nowhere
  // but the backup.
  folder.Write("save.dat", "not a save");
  ASSERT_TRUE(Boot());
  EXPECT_EQ(Get()->state.Level, 6);
  Get()->state.Level = 7;
  Get()->ScheduleSave();
  // Waits on save.dat instead of using SaveLevel, which waits for the backup to change, the very
  // thing that must not happen here.
  EXPECT_TRUE(game->TickUntil([&] { return folder.Read("save.dat") != "not a save"; }, 1'000'000));
  // Frames for the second worker's commit, which must leave the backup alone as well.
  game->Tick(3);
  EXPECT_EQ(folder.Read("save.dat.bak"), good);
  ASSERT_TRUE(Boot());
  EXPECT_EQ(Get()->state.Level, 7);
}

TEST_F(SavesModuleTest, TheResetButtonForgetsPreferencesAndTheSaveThenQuits) {
  ASSERT_TRUE(Boot());
  SaveLevel(5);
  game->preferences.SetInt("name", 3);
  auto& button = game->world.Create("Reset").AddComponent<ResetSavesDebugButton>();
  game->Tick();
  button.OnClick();
  EXPECT_FALSE(game->preferences.HasKey("name"));
  EXPECT_FALSE(Exists("save.dat"));
  EXPECT_FALSE(Exists("save.dat.bak"));
  EXPECT_TRUE(game->platform.HasQuit());
  ASSERT_TRUE(Boot());
  // Prepared and not loaded: with the backup gone too, there is nothing to fall back to.
  EXPECT_EQ(Get()->prepared, 1);
}

struct VersionsCase {
  std::optional<std::pair<int, int>> record;  // current, minimum; none: no record
  std::vector<std::string> errors;
};

TEST_F(SavesModuleTest, ModuleVerificationStopsTheStartOnBadSerializationVersions) {
  const std::string missing =
      "Please, add SerializationVersion asset to Resources/Settings via Create menu (Quillaran/Saves/Serialization Version)";
  const std::string belowMinimum = "Current serialization version is less than minimum";
  const std::string notPositive =
      "Serialization version is less than or equal to 0. Please make sure version is positive number";
  // The two checks are independent. 8 is below 9 but positive; 0 is not below 0 but fails the
  // second check; -1 is below 2 and not positive, so it must raise both messages, not just the
  // first.
  const VersionsCase cases[] = {
      {std::nullopt, {missing}},
      {std::pair{8, 9}, {belowMinimum}},
      {std::pair{0, 0}, {notPositive}},
      {std::pair{-1, 2}, {belowMinimum, notPositive}},
  };
  for (const auto& c : cases) {
    log->Clear();
    game.reset();
    game.emplace(folder.Path());
    // A new folder for each case, so the one without a record really finds none.
    engine::testing::TempFolder resources;
    if (c.record)
      resources.Write("Settings/SerializationVersion.json", R"({"currentVersion": )" + std::to_string(c.record->first) +
                                                                R"(, "minimumVersion": )" +
                                                                std::to_string(c.record->second) + "}");
    // Comes after the game is made and before it starts, because the verification during the start
    // must meet these versions.
    Serialization::Load(engine::Resources(resources / ""));
    game->Start();
    EXPECT_FALSE(game->TickUntilGameSceneLoaded(120));
    std::vector<std::string> reported;
    for (const auto& error : c.errors) reported.push_back("<color=red>" + error + "</color>");
    // The details are logged as Info in colour tags, and only the heading is an Error. Contains
    // allows for the other entries of a start.
    for (const auto& line : reported) EXPECT_THAT(log->Texts(engine::LogLevel::Info), Contains(line));
    EXPECT_THAT(log->Texts(engine::LogLevel::Error),
                Contains("<color=red>Some modules wasn't set up correctly, please read next messages and fix them:</color>"));
  }
}

}  // namespace
}  // namespace saves
