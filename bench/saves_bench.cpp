#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "ads/ad_disable_save_data.h"
#include "core/async/async_tools.h"
#include "core/async/coroutine_provider.h"
#include "core/di/command_binder.h"
#include "core/di/injection_binder.h"
#include "engine/loop/clock.h"
#include "engine/loop/thread_pool.h"
#include "engine/platform/platform.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "levels/level_save.h"
#include "levels/user_save.h"
#include "saves/model/serialization.h"
#include "saves/runtime/save_scheduler.h"
#include "saves/runtime/save_signals.h"
#include "saves/runtime/saveable_component.h"
#include "saves/runtime/saves_installer.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/game_types.h"
#include "wallet/wallet_save_data.h"

namespace {

using namespace saves;

// An owner of the game's size of state, copied out for each save as the game's owners do.
template <class T>
struct Owner : SaveableComponent<T> {
  std::shared_ptr<T> Serialize() override { return std::make_shared<T>(state); }
  void Deserialize(const T& save, SaveTime) override { state = save; }
  using SaveableComponent<T>::ScheduleSave;
  T state;
};

// The frame's late-update list, run by the benchmark at the end of each frame.
struct LateUpdates : core::ICoroutineProvider {
  engine::RoutineHandle StartCoroutine(engine::Routine) override { return {}; }
  void PerformOnUpdate(const core::Action&) override {}
  void PerformOnLateUpdate(const core::Action& action) override { actions.push_back(action); }
  void StopAction(const core::Action&) override {}
  std::vector<core::Action> actions;
};

// The main thread's share of one save: the request, the end-of-frame save of four owners and
// the dispatch that hands it to the write command, up to the hop to the pool. The encoding and
// the commits (to a temp folder) run between the timed parts.
void BM_SaveMainThreadShare(benchmark::State& state) {
  engine::testing::TempFolder folder;
  engine::ManualClock clock;
  engine::World world(clock);
  world.scenes().CreateScene("Bench");  // the main-loop tools keep a hidden object in a scene
  engine::ThreadPool pool(1);
  core::AsyncTools::Initialize(world, pool);
  engine::Platform platform(folder.Path());
  LateUpdates frame;
  di::InjectionBinder binder;
  di::CommandBinder commands(binder);
  binder.Bind<engine::Clock>().ToValue(clock);
  binder.Bind<engine::Platform>().ToValue(platform);
  binder.Bind<core::ICoroutineProvider>().ToValue(frame);
  Serialization::Load(engine::Resources(VQ_SOURCE_ROOT "/resources"));
  testing_support::RegisterGameTypes(binder);
  SavesInstaller installer;
  static_cast<core::IContextInstaller&>(installer).ExecuteAfterBind(binder, commands);
  binder.GetInstance<SaveScheduler>();

  Owner<levels::LevelSave> level;
  Owner<levels::UserSave> user;
  Owner<wallet::WalletSaveData> wallet;
  Owner<ads::AdDisableSaveData> ads;
  for (di::Injectable* owner : std::initializer_list<di::Injectable*>{&level, &user, &wallet, &ads}) binder.InjectInto(*owner);
  level.state.Level = 37;
  user.state.Name = "Player 4711";
  for (const char* currency : {"Coins", "Gems", "Tickets", "Keys"}) wallet.state.Accounts.push_back({currency, 12500, 300});
  binder.GetInstance<ChangeSaveBehaviour>()->Dispatch(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);

  auto& mainThread = world.loop().mainThreadQueue();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    level.ScheduleSave();
    for (const auto& action : frame.actions) action();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    while (mainThread.Drain() == 0) std::this_thread::yield();  // the commits, once encoded
  }
  core::AsyncTools::Shutdown();
}
BENCHMARK(BM_SaveMainThreadShare)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
