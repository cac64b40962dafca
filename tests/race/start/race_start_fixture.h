/*
 * Builds a small game scene at the moment a level starts, for tests of the commands that run
 * there. The fixture binds the services and signals, then makes the cameras, the count-down view
 * and the level, and runs one frame so that the level makes its player. Rider templates and the
 * closing command write to one shared journal, and a test compares its entries to check the order
 * of events. The stub providers stand in for the roster, the level list and the current level.
 * Settings are read from a folder in the temporary directory, which the destructor removes.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/async/async_tools.h"
#include "core/async/coroutiner_context_view.h"
#include "core/di/command.h"
#include "engine/loop/thread_pool.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "levels/character_manager.h"
#include "levels/level_provider.h"
#include "levels/level_signals.h"
#include "race/clock/count_down_view.h"
#include "race/clock/timer.h"
#include "race/clock/traffic_lights_count_down.h"
#include "race/level/character_spawner.h"
#include "race/level/prefab_settings.h"
#include "race/level/vorpelquist_level.h"
#include "race/riders/bot_controller.h"
#include "race/riders/player_controller.h"
#include "tests/race/cameras/cameras_fixture.h"

namespace race::testing_support {

// What happened, in order: the rider templates note each rider built, the tests what they saw.
struct Journal {
  // Holds "player built" before a test body starts, since the player is made in the fixture's
  // frame; a test that compares the whole list clears it first.
  std::vector<std::string> entries;
};

// The last command of a list under test: notes that the list got this far, and whether by then
// the race clock counts and every rider may move.
struct NoteListEnd : di::Command {
  di::Inject<Journal> journal{this};
  di::Inject<ITimer> timer{this};
  di::Inject<ILevelViewProvider> levelViewProvider{this};
  void Execute() override {
    // Both conditions are only noted when they hold, so an unmet one shows up as a missing entry.
    // Their order in the journal is the order of these checks, not the order in which the two
    // things happened.
    if (timer->IsCountingTime()) journal->entries.push_back("timer started");
    if (VorpelquistLevel* level = levelViewProvider->Level()) {
      // Starts out false for a level without riders, so that an empty list does not count as
      // released.
      bool released = !level->Characters().empty();
      for (CharacterController* rider : level->Characters()) released = released && rider->CanChangeState();
      if (released) journal->entries.push_back("riders released");
    }
    // Comes last and without a condition: a test can tell that the list is done by looking at the
    // newest entry.
    journal->entries.push_back("list finished");
  }
};

// The level now in the scene is whichever the test says.
struct StubLevelViewProvider : ILevelViewProvider {
  // Empty until MakeLevel fills it; until then both Level and Roads give null.
  engine::Ref<VorpelquistLevel> level;
  VorpelquistLevel* Level() const override { return level.Get(); }
  LevelRoads* Roads() const override { return level ? &level->Roads() : nullptr; }
  void PrepareView() override {}
};

// A roster of the player and two bots.
struct ThreeRiders : levels::ICharacterManager {
  std::shared_ptr<const levels::Player> player = std::make_shared<levels::Player>("Player");
  levels::CharacterList bots = {std::make_shared<levels::Character>(0, "Bot 0"),
                                std::make_shared<levels::Character>(1, "Bot 1")};
  // Built from the two members above it, so it has to stay declared after them.
  levels::CharacterList all = {player, bots[0], bots[1]};
  const std::shared_ptr<const levels::Player>& Player() const override { return player; }
  const levels::CharacterList& Bots() const override { return bots; }
  const levels::CharacterList& Characters() const override { return all; }
  // Replaces only the combined list: Player, Bots and the amount of 3 stay as they were.
  void SetCharacters(levels::CharacterList characters) override { all = std::move(characters); }
  int CharacterAmount() const override { return 3; }
  void PrepareCharacters(int) override {}
};

struct OneLevel : levels::ILevelProvider {
  levels::Level level{1, std::make_shared<levels::LevelConfig>(), nullptr};
  int CurrentLevelNumber() const override { return level.LevelNumber(); }
  const levels::Level& CurrentLevel() const override { return level; }
  void MoveToNext() override {}
  void MoveTo(int) override {}
  // Gives the same level 1 for whatever number is asked, and the moves above change nothing.
  levels::Level GetLevelByNumber(int) override { return level; }
};

// The game scene at the level start: the cameras (Start live), the HUD's start graphic, the race
// timer, and a level with a player spawner, two bot spawners, a start camera anchor and three
// start lamps. One frame has run, so the level has made the player's rider.
class RaceStartTest : public GameCamerasTest {
 protected:
  RaceStartTest() {
    // The async tools take the world and the pool, both of which exist by now because members are
    // built before this body.
    core::AsyncTools::Initialize(world, pool);
    // Bound before the cameras, the view and the level are made, so the services are there when
    // those components need them.
    BindServices();
    madeCameras = MakeGameCameras({CameraType::Start, CameraType::Fly, CameraType::End});
    cameras = &MakeController(madeCameras);
    MakeCountDownView();
    MakeLevel();
    Frame();
  }
  ~RaceStartTest() override {
    // Runs while the pool and the world are still alive, since members are destroyed only after
    // this body.
    core::AsyncTools::Shutdown();
    std::filesystem::remove_all(resourcesRoot);
  }

  GameCamera& CameraOf(CameraType type) const { return cameras->GetCamera(type); }
  static engine::Transform* LookAt(const GameCamera& camera) { return camera.cm->lookAt(); }
  static engine::Transform* Follow(const GameCamera& camera) { return camera.cm->follow(); }
  engine::Transform* FlyAnchor() const {
    // Needs the player that the constructor's frame made. The cast to a reference throws
    // std::bad_cast if the level's player is of another type.
    return &dynamic_cast<PlayerController&>(*level->Player()).flyCameraAnchor->transform();
  }
  engine::Transform* StartAnchor() const { return &level->startCameraAnchor->transform(); }

  // The same object is bound in the injector, so commands and tests write to one list.
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  std::shared_ptr<StubLevelViewProvider> levelViewProvider = std::make_shared<StubLevelViewProvider>();
  std::vector<GameCamera*> madeCameras;
  GameCamerasController* cameras = nullptr;
  CountDownView* countDownView = nullptr;
  engine::GameObject* startGraphic = nullptr;
  VorpelquistLevel* level = nullptr;
  std::vector<engine::MeshRenderer*> lamps;  // in lighting order
  // Named after the running test, so that tests with different names do not share a folder when
  // they run side by side.
  std::filesystem::path resourcesRoot =
      std::filesystem::path(::testing::TempDir()) /
      ("race_start_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  engine::ThreadPool pool{1};  // declared last: its leftover work runs while the world lives

 private:
  void BindServices() {
    // The folder has to exist first, because an ofstream does not create directories and would
    // fail without a word.
    std::filesystem::create_directories(resourcesRoot / "Settings");
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete before the resources are made. The names in it must match the templates registered
    // below.
    std::ofstream(resourcesRoot / "Settings" / "PrefabSettingsData.json")
        << R"({"player": "Riders/Player", "bots": ["Riders/Bot"]})";
    auto resources = std::make_shared<engine::Resources>(resourcesRoot);
    // The function runs each time a rider is built from the template, not at registration, so the
    // journal gets one entry per rider.
    resources->templates().Register("Riders/Player", engine::Template("Player", [this](engine::GameObject& root) {
      auto& player = root.AddComponent<PlayerController>();
      player.flyCameraAnchor = world.Create("FlyCameraAnchor", &root.transform());
      journal->entries.push_back("player built");
    }));
    resources->templates().Register("Riders/Bot", engine::Template("Bot", [this](engine::GameObject& root) {
      root.AddComponent<BotController>();
      journal->entries.push_back("bot built");
    }));

    di::InjectionBinder& binder = context.injectionBinder();
    binder.Bind<Journal>().ToValue(journal);
    binder.Bind<engine::Resources>().ToValue(resources);
    binder.Bind<engine::World>().ToValue(world);
    binder.Bind<core::ICoroutineProvider>().ToValue(world.Create("Main loop").AddComponent<core::CoroutinerContextView>());
    binder.Bind<ILevelViewProvider>().ToValue(levelViewProvider);
    binder.Bind<levels::ICharacterManager>().To<ThreeRiders>().ToSingleton();
    binder.Bind<levels::ILevelProvider>().To<OneLevel>().ToSingleton();
    binder.Bind<PrefabSettings>().ToSingleton();
    binder.Bind<ITimer>().To<Timer>().ToSingleton();
    // Signals are singletons so that whoever dispatches one and whoever listens get the same
    // object.
    binder.Bind<levels::LevelStarted>().ToSingleton();
    binder.Bind<levels::LevelEnded>().ToSingleton();
    binder.Bind<levels::LevelCompleting>().ToSingleton();
    binder.Bind<levels::LevelFailing>().ToSingleton();
  }

  void MakeCountDownView() {
    engine::GameObject& hud = world.Create("CountDown");
    // Kept inactive until its fields are set, so that the view does not start with an empty
    // graphic or label.
    hud.SetActive(false);
    startGraphic = &world.Create("Go", &hud.transform());
    countDownView = &hud.AddComponent<CountDownView>();
    countDownView->go = startGraphic;
    countDownView->countLabel = world.Create("Count", &hud.transform()).AddComponent<engine::ui::Text>();
    hud.SetActive(true);
  }

  void MakeLevel() {
    engine::GameObject& area = world.Create("Area_1");
    // Inactive while its parts are added, for the same reason: the level should find its spawners,
    // anchor and lights already in place.
    area.SetActive(false);
    level = &area.AddComponent<VorpelquistLevel>();
    level->playerSpawner = world.Create("PlayerSpawner", &area.transform()).AddComponent<PlayerSpawner>();
    // The ids match the two bots of ThreeRiders.
    for (int botId : {0, 1}) {
      auto& spawner = world.Create("BotSpawner", &area.transform()).AddComponent<BotSpawner>();
      spawner.botId = botId;
      level->botSpawners.emplace_back(spawner);
    }
    level->startCameraAnchor = world.Create("StartCameraAnchor", &area.transform());

    engine::GameObject& lights = world.Create("TrafficLights", &area.transform());
    lights.AddComponent<engine::MeshRenderer>();  // the housing
    // All three lamps start with this one material, so a test can tell a lit lamp by the name
    // "Lit".
    auto dark = std::make_shared<engine::Material>(engine::Material{.name = "Dark"});
    auto& countDown = lights.AddComponent<TrafficLightsCountDown>();
    for (const char* name : {"Top", "Middle", "Bottom"}) {
      auto& lamp = world.Create(name, &lights.transform()).AddComponent<engine::MeshRenderer>();
      lamp.SetMaterial(dark);
      // Inserting at the front turns Top, Middle, Bottom into Bottom, Middle, Top: lamps.front()
      // is the bottom lamp, the first to light.
      lamps.insert(lamps.begin(), &lamp);  // lit from the last one up
      // One lit material for each lamp, so the list has as many entries as there are lamps.
      countDown.materials.push_back(std::make_shared<engine::Material>(engine::Material{.name = "Lit"}));
    }
    level->trafficLightsCountDown = countDown;
    area.SetActive(true);
    // From here on the provider reports the level, before the constructor's first frame with it
    // runs.
    levelViewProvider->level = level;
  }
};

}  // namespace race::testing_support
