/*
 * Puts a race of a chosen number of riders on a world with no app around it, so that single frames
 * can be timed. The constructor binds the services, creates the level parent and the cameras, and
 * runs one frame. Start then sets the area, has the level make its riders and warms the race up;
 * it can be called again for a fresh race. AllRiding tells the caller when that is due, and the
 * destructor takes the scene's objects down before the members go.
 */
#include "bench/race_scene.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include <fmt/format.h>

#include "bench/bench_area.h"
#include "content/camera_rig.h"
#include "content/physics_layers.h"
#include "content/race_area_dresser.h"
#include "content/templates.h"
#include "engine/scene/game_object.h"
#include "levels/level_signals.h"
#include "race/input/game_input.h"
#include "race/input/screen_input_settings.h"
#include "race/input/swipe_screen_input.h"
#include "race/level/level_view_provider.h"
#include "race/level/prefab_settings.h"

namespace bench {
namespace {

// The one level of the bench: its number picks the environment shown.
class BenchLevelProvider : public levels::ILevelProvider {
 public:
  explicit BenchLevelProvider(levels::Level level) : level(std::move(level)) {}
  int CurrentLevelNumber() const override { return level.LevelNumber(); }
  const levels::Level& CurrentLevel() const override { return level; }
  // Moving on does nothing and every number gives the same level, so each race runs in the same
  // area.
  void MoveToNext() override {}
  void MoveTo(int) override {}
  levels::Level GetLevelByNumber(int) override { return level; }

 private:
  levels::Level level;
};

// The process id keeps parallel runs apart and the counter keeps scenes of one process apart: the
// first two scenes of process 4242 end in 4242_0 and 4242_1.
std::filesystem::path FreshDataDir() {
  static std::atomic<int> made{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("vq_bench_race_" + std::to_string(::getpid()) + "_" + std::to_string(made++));
  std::filesystem::create_directories(dir);
  return dir;
}

constexpr int kWarmUpFrames = 60;  // 1 s: the riders leave their spawn slots and are up to speed

}  // namespace

// The player counts towards the amount and comes first. For 8 characters there are 7 bots with ids
// 0 to 6; for 1 or fewer there are no bots, but the player stays. Both lists are rebuilt on each
// call, so repeated races do not pile up bots.
void BenchRoster::PrepareCharacters(int characterAmount) {
  amount = characterAmount;
  bots.clear();
  for (int id = 0; id < characterAmount - 1; ++id)
    bots.push_back(std::make_shared<levels::Character>(id, "Bot " + std::to_string(id)));
  characters = {player};
  characters.insert(characters.end(), bots.begin(), bots.end());
}

RaceScene::RaceScene(const std::filesystem::path& resourcesDir, int riderCount)
    : riders(riderCount),
      dataDir(FreshDataDir()),
      platform(dataDir),
      resources(std::make_shared<engine::Resources>(resourcesDir)) {
  platform.SetScreen(1080, 1920, engine::TouchInput::kReferenceDpi, engine::Rect(0, 0, 1080, 1920));
  content::RegisterTemplates(*resources);
  area = std::make_shared<levels::AreaTemplate>(BenchArea(), std::make_shared<content::RaceAreaDresser>());

  world.scenes().CreateScene("Game");
  content::ApplyPhysicsLayers(world);
  context.AttachTo(world);
  auto& binder = context.injectionBinder();
  binder.Bind<engine::World>().ToValue(world);
  binder.Bind<engine::Resources>().ToValue(resources);
  binder.Bind<engine::TouchInput>().ToValue(touchInput);
  binder.Bind<engine::Platform>().ToValue(platform);
  binder.Bind<race::GameInput>().ToSingleton();
  binder.Bind<race::ScreenInputSettings>().ToSingleton();
  binder.Bind<race::SwipeScreenInput>().ToSingleton();
  binder.Bind<race::PrefabSettings>().ToSingleton();
  binder.Bind<levels::ICharacterManager>().ToValue(std::make_shared<BenchRoster>(riders));
  auto config = std::make_shared<levels::LevelConfig>();
  config->LevelId = config->AreaId = area->AreaId();
  config->CharactersAmount = riders;
  binder.Bind<levels::ILevelProvider>().ToValue(std::make_shared<BenchLevelProvider>(levels::Level(1, config, area)));
  // Made here rather than by the binder, so it has to be injected by hand. The scene keeps the
  // concrete type for its own calls, while the binder hands it out by its interface.
  levelView = std::make_shared<race::LevelViewProvider>();
  binder.InjectInto(*levelView);
  binder.Bind<race::ILevelViewProvider>().ToValue(std::shared_ptr<race::ILevelViewProvider>(levelView));
  binder.Bind<levels::LevelStarted>().ToSingleton();
  binder.Bind<levels::LevelEnded>().ToSingleton();
  binder.Bind<levels::LevelCompleting>().ToSingleton();
  binder.Bind<levels::LevelFailing>().ToSingleton();

  levelParent = &world.Create("Level").AddComponent<levels::PrefabLevelParent>();
  mainCamera = &world.Create("MainCamera");
  cameras = &world.Create("Cameras");
  // The root stays inactive while the rig is put together, so its parts become active only once it
  // is complete.
  cameras->SetActive(false);
  content::BuildCameraRig(*cameras, *mainCamera, resources.get());
  cameras->SetActive(true);
  world.loop().RunFrame();  // the scene's parts start and offer themselves
}

RaceScene::~RaceScene() {
  // The riders hold the input services, which must go before the touch input they listen to.
  for (engine::GameObject* root : {static_cast<engine::GameObject*>(cameras), mainCamera,
                                   levelParent ? &levelParent->gameObject() : nullptr})
    if (root) world.DestroyImmediate(*root);
  // The overload with an error code reports a failed removal instead of throwing, which in a
  // destructor would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}

// The order matters: the level exists only after the first tick and PrepareView, and the riders
// are counted before the ride starts. With the warm-up this makes 62 ticks in all, so callers
// should keep it out of their timing.
void RaceScene::Start() {
  // This level carries no config; the one with the rider count is held by the provider bound in
  // the constructor.
  levelParent->SetLevel(levels::Level(1, nullptr, area));
  Tick();  // the area starts: the level makes the player's rider
  levelView->PrepareView();
  race::VorpelquistLevel* level = levelView->Level();
  if (level == nullptr) throw std::runtime_error("The bench area made no race level");
  context.injectionBinder().GetInstance<levels::LevelStarted>()->Dispatch();
  level->PrepareCharactersViews();
  // A field short of riders would measure less than it says: the templates or the spawners failed.
  if (static_cast<int>(level->Characters().size()) != riders)
    throw std::runtime_error(fmt::format("The bench race has {0} riders of {1}", level->Characters().size(), riders));
  Tick();  // the bots start
  level->StartRide();
  for (int i = 0; i < kWarmUpFrames; ++i) Tick();
}

// False as well when there is no level yet, so it can be asked before the first Start. One rider
// with another outcome is enough to end the race for the whole field.
bool RaceScene::AllRiding() const {
  const race::VorpelquistLevel* level = levelView->Level();
  if (level == nullptr) return false;
  const auto characters = level->Characters();
  // Without this check an empty list would skip the loop below and pass as a full field.
  if (static_cast<int>(characters.size()) != riders) return false;
  for (const race::CharacterController* rider : characters)
    if (rider->Outcome() != race::RideOutcome::Riding) return false;
  return true;
}

}  // namespace bench
