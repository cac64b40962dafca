/*
 * Builds a small race area in a test world and checks how the level sets itself up: the player's
 * rider is made while the area starts, bots join when the character views are prepared, and state
 * changes open when the ride starts. The roster and the level number are in-memory objects that a
 * test fills before building the area, because the set-up reads them. Further tests give the
 * spawners bad templates, bot ids and settings, and follow the view provider while its area comes
 * and goes.
 */
#include "race/level/vorpelquist_level.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "levels/area_template.h"
#include "levels/character.h"
#include "levels/prefab_level_parent.h"
#include "race/level/level_view_provider.h"
#include "race/riders/bot_controller.h"
#include "race/riders/player_controller.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/race/path/road_fixture.h"

namespace race {
namespace {

// Keeps the characters in memory. The player is one shared object for the whole test, so tests can
// compare pointers to see that a rider received this very character and not an equal one.
struct Roster : levels::ICharacterManager {
  std::shared_ptr<const levels::Player> player = std::make_shared<levels::Player>("You");
  levels::CharacterList bots, characters;
  int amount = 1;

  const std::shared_ptr<const levels::Player>& Player() const override { return player; }
  const levels::CharacterList& Bots() const override { return bots; }
  const levels::CharacterList& Characters() const override { return characters; }
  void SetCharacters(levels::CharacterList list) override { characters = std::move(list); }
  int CharacterAmount() const override { return amount; }
  void PrepareCharacters(int characterAmount) override {
    amount = characterAmount;
    bots.clear();
    // The amount includes the player, so 3 gives bots 0 and 1, and 1 or less gives none. A bot's
    // id equals its index in the list, which is what a spawner's bot id is matched against.
    for (int id = 0; id < characterAmount - 1; ++id) bots.push_back(std::make_shared<levels::Character>(id, "Bot"));
  }
};

// Reports whatever number a test puts in it. Moving on does nothing, and a lookup by number
// returns the same level for any argument.
struct AtLevel : levels::ILevelProvider {
  int number = 1;
  levels::Level level{1, nullptr, nullptr};
  int CurrentLevelNumber() const override { return number; }
  const levels::Level& CurrentLevel() const override { return level; }
  void MoveToNext() override {}
  void MoveTo(int) override {}
  levels::Level GetLevelByNumber(int) override { return level; }
};

// An area like the builder makes: three roads of 100, 150 and 200 units, a player spawner, five
// bot spawners and three environments under a level root, with rider templates registered.
class LevelTest : public testing_support::RoadWorldTest {
 protected:
  // Writes a valid settings record and binds what the level and its spawners need. Nothing is
  // spawned yet, so a test can still change the record, the roster or the level number before it
  // calls MakeLevel.
  LevelTest() {
    resourceFolder.Write("Settings/PrefabSettingsData.json",
                         R"({"player": "Riders/Player", "bots": ["Riders/Bot_1", "Riders/Bot_2"]})");
    auto& templates = resources.templates();
    templates.Register("Riders/Player", engine::Template("Player", [](engine::GameObject& root) {
                         root.AddComponent<PlayerController>();
                       }));
    // Bot templates are named after their paths, so a spawned object's name tells which template
    // was taken. Riders/Fixed is absent from the settings record, so it can only come from a
    // spawner that names it.
    for (const char* bot : {"Riders/Bot_1", "Riders/Bot_2", "Riders/Fixed"})
      templates.Register(bot, engine::Template(bot, [](engine::GameObject& root) { root.AddComponent<BotController>(); }));
    // Builds an object without a controller, for the case where a template exists but yields no
    // rider.
    templates.Register("Riders/Empty", engine::Template("Empty", [](engine::GameObject&) {}));
    auto& binder = context.injectionBinder();
    binder.Bind<engine::Resources>().ToValue(resources);
    binder.Bind<PrefabSettings>().ToSingleton();
    binder.Bind<levels::ICharacterManager>().ToValue(roster);
    binder.Bind<levels::ILevelProvider>().ToValue(levelNumber);
    binder.Bind<ILevelViewProvider>().To<LevelViewProvider>().ToSingleton();
    binder.Bind<levels::LevelFailing>().ToSingleton();
    binder.Bind<levels::LevelCompleting>().ToSingleton();
  }

  // The area, built asleep as a template builds it, and started.
  VorpelquistLevel& MakeLevel() {
    engine::GameObject& root = world.Create("Area");
    // The root stays inactive until the roads, spawners and environments are in place; if it
    // started earlier, the level would set itself up from half-filled lists.
    root.SetActive(false);
    auto& made = root.AddComponent<VorpelquistLevel>();
    // The gaps of 20 and 30 units between the roads do not count towards the level's length: 100 +
    // 150 + 200 is 450, although the last road ends at 500.
    for (auto [from, to] : {std::pair{0.0f, 100.0f}, {120.0f, 270.0f}, {300.0f, 500.0f}}) {
      RoadView& road = MakeRoad(from, to);
      road.transform().SetParent(&root.transform());
      made.Roads().roads.emplace_back(road);
    }
    made.playerSpawner = &world.Create("PlayerSpawner", &root.transform()).AddComponent<PlayerSpawner>();
    made.playerSpawner->startRoad = made.Roads().roads.front();
    for (int i = 0; i < 5; ++i) {
      auto& spawner = world.Create("BotSpawner_" + std::to_string(i), &root.transform()).AddComponent<BotSpawner>();
      // Spawner i asks for bot i of the roster, so the first spawners serve the first bots.
      spawner.botId = i;
      made.botSpawners.emplace_back(spawner);
    }
    for (int i = 0; i < 3; ++i) made.environments.emplace_back(world.Create("Environment", &root.transform()));
    root.SetActive(true);
    Frame();  // the area starts, then the level sets itself up
    return made;
  }

  engine::testing::TempFolder resourceFolder;
  engine::Resources resources{resourceFolder.Path()};
  Roster roster;
  AtLevel levelNumber;
};

TEST_F(LevelTest, ItsStartMakesThePlayerOnTheStartRoadAndAddsUpTheRoads) {
  engine::ScopedLogCapture log;
  roster.PrepareCharacters(3);
  VorpelquistLevel& level = MakeLevel();
  // Fatal, because the checks below dereference the player.
  ASSERT_NE(level.Player(), nullptr);
  EXPECT_NE(dynamic_cast<PlayerController*>(level.Player()), nullptr);
  EXPECT_EQ(level.Player()->transform().parent(), &level.playerSpawner->transform());
  EXPECT_EQ(level.Player()->Character(), roster.player);
  EXPECT_EQ(level.Player()->startRoad, level.Roads().roads.front());
  EXPECT_TRUE(level.Characters().empty());  // until the level start
  // The level adds up its roads during its own set-up; the test calls nothing for it.
  EXPECT_NEAR(level.Roads().totalLevelLength, 450, 0.01);
  EXPECT_TRUE(log->Contains("<color=green> Total Level Percents recalculated to </color>450"));
}

// One roster size and the number of riders it should lead to, which differ once the bots outnumber
// the spawners.
struct RosterCase {
  int characterAmount;
  int riders;  // the player and the bots of the first spawners
};

class LevelRosterTest : public LevelTest, public ::testing::WithParamInterface<RosterCase> {};

TEST_P(LevelRosterTest, TheLevelStartSpawnsOneBotPerRiderAfterThePlayerFromTheFirstSpawners) {
  roster.PrepareCharacters(GetParam().characterAmount);
  VorpelquistLevel& level = MakeLevel();
  // Stands for the moment of the level start; until this call the level's list of characters is
  // empty.
  level.PrepareCharactersViews();
  const std::vector<CharacterController*> riders = level.Characters();
  // Fatal, since the code below reads the front and indexes up to the expected count.
  ASSERT_EQ(static_cast<int>(riders.size()), GetParam().riders);
  EXPECT_EQ(riders.front(), level.Player());
  // Rider 0 is the player, so rider i belongs to spawner i - 1 and to bot i - 1.
  for (int i = 1; i < GetParam().riders; ++i) {
    EXPECT_NE(dynamic_cast<BotController*>(riders[i]), nullptr);
    EXPECT_EQ(riders[i]->transform().parent(), &level.botSpawners[i - 1]->transform());
    EXPECT_EQ(riders[i]->Character(), roster.bots[i - 1]);
  }
}

// An amount of 3 gives the player and two bots, and 1 the player alone. An amount of 9 asks for
// eight bots, but the area has five spawners, so six riders come out and the other three bots get
// none.
INSTANTIATE_TEST_SUITE_P(Amounts, LevelRosterTest,
                         ::testing::Values(RosterCase{3, 3}, RosterCase{1, 1}, RosterCase{9, 6}));

TEST_F(LevelTest, TheRideStartOpensEveryRidersStateChanges) {
  roster.PrepareCharacters(3);
  VorpelquistLevel& level = MakeLevel();
  level.PrepareCharactersViews();
  // Riders start closed to state changes, so the second loop shows an effect of StartRide and not
  // a default.
  for (CharacterController* rider : level.Characters()) EXPECT_FALSE(rider->CanChangeState());
  level.StartRide();
  for (CharacterController* rider : level.Characters()) EXPECT_TRUE(rider->CanChangeState());
}

struct EnvironmentCase {
  int levelNumber;
  int shown;
};

class LevelEnvironmentTest : public LevelTest, public ::testing::WithParamInterface<EnvironmentCase> {};

TEST_P(LevelEnvironmentTest, ShowsTheEnvironmentOfTheLevelNumberAmongThemAndHidesTheOthers) {
  // Set before the area is made, because the environment is chosen during the level's set-up.
  levelNumber.number = GetParam().levelNumber;
  VorpelquistLevel& level = MakeLevel();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(level.environments[i]->activeSelf(), i == GetParam().shown) << i;
}

// The number wraps around the three environments: 7 leaves 1, while 3 and 0 leave 0. For -4 the
// result must be 2; the plain C++ remainder is -1, which is no valid index until 3 is added.
INSTANTIATE_TEST_SUITE_P(Numbers, LevelEnvironmentTest,
                         ::testing::Values(EnvironmentCase{7, 1}, EnvironmentCase{3, 0}, EnvironmentCase{0, 0},
                                           EnvironmentCase{-4, 2}));

TEST_F(LevelTest, ABotSpawnerTakesItsFixedTemplateElseAnyOfTheSettingsBots) {
  roster.PrepareCharacters(3);
  // The reference outlives this statement because the world owns the level and its spawners.
  BotSpawner& spawner = *MakeLevel().botSpawners[1];
  std::set<std::string> made;
  // The spawner has no template of its own yet, so it picks from the settings. If both bots are
  // equally likely, forty spawns miss one of them with a chance of 2 in 2^40, so the test does not
  // fail by luck.
  for (int i = 0; i < 40; ++i) made.insert(spawner.Spawn()->gameObject().name());
  EXPECT_EQ(made, (std::set<std::string>{"Riders/Bot_1", "Riders/Bot_2"}));
  spawner.botTemplate = "Riders/Fixed";
  CharacterController* fixed = spawner.Spawn();
  EXPECT_EQ(fixed->gameObject().name(), "Riders/Fixed");
  // A fixed template changes the look alone; the character still comes from the spawner's bot id,
  // here 1.
  EXPECT_EQ(fixed->Character(), roster.bots[1]);
}

struct SpawnFault {
  const char* botTemplate;
  int botId;
  const char* logged;  // a part of the one error
};

class BotSpawnFaultTest : public LevelTest, public ::testing::WithParamInterface<SpawnFault> {};

// A spawn that fails must return null, log once and leave the world as it was. The capture starts
// after the area is made, so messages of the set-up are not counted.
TEST_P(BotSpawnFaultTest, IsOneErrorAndNoRider) {
  roster.PrepareCharacters(3);
  BotSpawner& spawner = *MakeLevel().botSpawners[0];
  spawner.botTemplate = GetParam().botTemplate;
  spawner.botId = GetParam().botId;
  // The count reveals an object left behind by a template that makes no rider; the frame after the
  // spawn gives a pending removal time to finish before the second count.
  const int objects = world.objectCount();
  engine::ScopedLogCapture log;
  EXPECT_EQ(spawner.Spawn(), nullptr);
  Frame();
  EXPECT_EQ(world.objectCount(), objects);
  const auto errors = log->Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(GetParam().logged), std::string::npos) << errors[0];
}

// The first two cases name a valid bot, so the template is the one thing wrong. The last two leave
// the template empty and fail on the id: the roster of 3 has bots 0 and 1, so 2 is the first id
// past the end and -1 lies below it.
INSTANTIATE_TEST_SUITE_P(Faults, BotSpawnFaultTest,
                         ::testing::Values(SpawnFault{"Riders/Missing", 0, "'Riders/Missing'"},
                                           SpawnFault{"Riders/Empty", 0, "'Riders/Empty' makes no rider"},
                                           SpawnFault{"", 2, "names bot 2, but the roster has 2 bots"},
                                           SpawnFault{"", -1, "names bot -1"}));

struct SettingsFault {
  const char* name;
  const char* record;  // nullptr: no record at all
  const char* logged;  // a part of the one error
};

class SettingsFaultTest : public LevelTest, public ::testing::WithParamInterface<SettingsFault> {};

TEST_P(SettingsFaultTest, IsOneErrorAndNoRiderIsMade) {
  // The constructor has already written a valid record; it is replaced or removed here, before
  // MakeLevel causes the first read.
  if (GetParam().record)
    resourceFolder.Write("Settings/PrefabSettingsData.json", GetParam().record);
  else
    std::filesystem::remove(resourceFolder.Path() / "Settings/PrefabSettingsData.json");
  // Captures from before the area is made, because the player's spawn, the first to need the
  // settings, happens inside MakeLevel.
  engine::ScopedLogCapture log;
  roster.PrepareCharacters(2);
  VorpelquistLevel& level = MakeLevel();
  // Also asks for the roster's one bot, whose spawner needs the same settings; the fault must
  // still be logged once and not once per spawner.
  level.PrepareCharactersViews();
  EXPECT_EQ(level.Player(), nullptr);
  EXPECT_TRUE(level.Characters().empty());
  std::vector<std::string> faults;
  // Gathers both severities, so a fault logged as an exception counts the same as one logged as an
  // error.
  for (const auto& entry : log->Entries())
    if (entry.level == engine::LogLevel::Error || entry.level == engine::LogLevel::Exception)
      faults.push_back(entry.text);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find(GetParam().logged), std::string::npos) << faults[0];
}

INSTANTIATE_TEST_SUITE_P(
    Records, SettingsFaultTest,
    ::testing::Values(
        SettingsFault{"Missing", nullptr, "Error while loading settings from path Settings/PrefabSettingsData"},
        SettingsFault{"Malformed", R"({"player": 1, "bots": []})", "Settings/PrefabSettingsData.json"}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks the provider through an area's life: no area, an area whose root has no level, one whose
// root has it, and an area cleaned up.
TEST_F(LevelTest, TheLevelViewGivesTheLevelOnTheAreaInstanceAndItsRoadsWithTheProgress) {
  const auto view = context.injectionBinder().GetInstance<ILevelViewProvider>();
  engine::GameObject& game = world.Create("Level");
  auto& parent = game.AddComponent<levels::PrefabLevelParent>();
  Frame();
  view->PrepareView();  // no area yet
  EXPECT_EQ(view->Level(), nullptr);
  EXPECT_EQ(view->Roads(), nullptr);

  const levels::AreaData area{"Area_1", {{{{0, 0, 0}, {0, 0, 30}}, 8}}};
  parent.SetLevel(levels::Level(1, std::make_shared<levels::LevelConfig>(),
                                std::make_shared<const levels::AreaTemplate>(area)));
  VorpelquistLevel& level = MakeLevel();
  level.transform().SetParent(&parent.Area()->transform());  // stands in for the area's root
  view->PrepareView();
  EXPECT_EQ(view->Level(), nullptr);  // the level is not on the area's root

  auto& onRoot = parent.Area()->gameObject().AddComponent<VorpelquistLevel>();
  // Copies the road list together with the total of 450 that the first level worked out when it
  // started, so the progress below has real roads to refer to.
  onRoot.Roads() = level.Roads();
  view->PrepareView();
  ASSERT_EQ(view->Level(), &onRoot);
  ASSERT_EQ(view->Roads(), &onRoot.Roads());
  // The player's controller writes its progress there: on the third road, 30 units along.
  view->Roads()->UpdatePreviousRoadsProgress(view->Roads()->roads[2].Get());
  // The roads before the third are 100 and 150 long, so the previous progress is 250; with 30
  // units on the current road the total is 280.
  view->Roads()->UpdateCurrentRoadProgress(30);
  view->Roads()->UpdateTotalLevelProgress();
  EXPECT_NEAR(onRoot.Roads().previousRoadsProgress, 250, 0.01);
  EXPECT_NEAR(onRoot.Roads().totalLevelProgress, 280, 0.01);
  EXPECT_NEAR(onRoot.Roads().totalLevelLength, 450, 0.01);

  parent.CleanUp();
  Frame();
  // PrepareView is not called again here: the provider itself has to give null once the area it
  // pointed to is gone.
  EXPECT_EQ(view->Level(), nullptr);
  EXPECT_EQ(view->Roads(), nullptr);
}

}  // namespace
}  // namespace race
