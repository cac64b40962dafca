/*
 * Drives level loading through a real context: a Level dispatched on PrepareLevel starts
 * LoadLevelCommand, which places the area under the level parent and then fires LevelReadyToStart.
 * A journal shared by the ready listener and an optional view preparer keeps the order of those
 * calls, and the tests compare it as a whole. The work is spread over frames, so the tests look at
 * the result only after Load has run some.
 */
#include "levels/load_level_command.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/async/async_tools.h"
#include "core/di/context.h"
#include "engine/loop/clock.h"
#include "engine/loop/thread_pool.h"
#include "engine/scene/world.h"
#include "levels/area_template.h"
#include "levels/level_view_preparer.h"
#include "levels/prefab_level_parent.h"

namespace levels {
namespace {

struct Journal {
  std::vector<std::string> entries;
};

// Notes each call with whether the level's area was in the scene by then.
struct NotingPreparer : ILevelViewPreparer {
  NotingPreparer(Journal& journal, PrefabLevelParent& parent) : journal(journal), parent(parent) {}
  // Area() is tested first, so a call made too early is noted as "view of nothing" and fails the
  // comparison instead of dereferencing an empty reference.
  void PrepareView() override { journal.entries.push_back(parent.Area() ? "view of " + parent.Area()->AreaId() : "view of nothing"); }
  Journal& journal;
  PrefabLevelParent& parent;
};

// The level loading bound as the level flow binds it, on a game scene with its level parent.
class LoadLevelCommandTest : public ::testing::Test {
 protected:
  LoadLevelCommandTest() {
    core::AsyncTools::Initialize(world, pool);
    context.AttachTo(world);
    auto& binder = context.injectionBinder();
    binder.Bind<di::InjectionBinder>().ToValue(binder);
    auto configs = std::make_shared<LevelBasedConfigs>();
    configs->LevelSettings = std::make_shared<LevelSettings>();
    binder.Bind<LevelBasedConfigs>().ToValue(configs);
    // One shared instance matters here: the listener added below must sit on the same signal that
    // the command fires.
    binder.Bind<LevelReadyToStart>().ToSingleton();
    context.commandBinder().Bind<PrepareLevel>().To<LoadLevelCommand>().InSequence();
    binder.GetInstance<LevelReadyToStart>()->AddListener([this](const Level&) { journal.entries.push_back("ready"); });
    Frame();  // the parent binds itself
  }
  ~LoadLevelCommandTest() override {
    // Work on the pool must be finished before the async tools that serve it are shut down.
    pool.WaitIdle();
    core::AsyncTools::Shutdown();
  }

  void Frame() {
    clock.Advance(1.0 / 60);
    world.loop().RunFrame();
  }
  void Load(const char* areaId) {
    const AreaData area{areaId, {{{{0, 0, 0}, {0, 0, 30}}, 8}}};
    context.injectionBinder().GetInstance<PrepareLevel>()->Dispatch(
        Level(1, std::make_shared<LevelConfig>(), std::make_shared<const AreaTemplate>(area)));
    // Loading does not finish inside Dispatch, so these frames let it complete before the caller
    // checks anything.
    for (int i = 0; i < 3; ++i) Frame();
  }

  // Declaration order counts: the world takes the clock, and the parent needs the scene made just
  // before it.
  engine::ManualClock clock;
  engine::World world{clock};
  engine::ThreadPool pool{1};
  di::Context context;
  Journal journal;
  engine::Scene& scene = world.scenes().CreateScene("Game");
  PrefabLevelParent& parent = world.Create("Level").AddComponent<PrefabLevelParent>();
};

TEST_F(LoadLevelCommandTest, TellsTheBoundViewPreparerOnceTheAreaIsInTheScene) {
  context.injectionBinder().Bind<ILevelViewPreparer>().ToValue(std::make_shared<NotingPreparer>(journal, parent));
  Load("Area_1");
  Load("Area_2");
  // Each "view of" entry names the area of its own level, so the second load must have replaced
  // Area_1 before the preparer was called.
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"view of Area_1", "ready", "view of Area_2", "ready"}));
}

TEST_F(LoadLevelCommandTest, WithoutAViewPreparerTheLevelLoadsAsBefore) {
  Load("Area_1");
  ASSERT_TRUE(parent.Area());
  EXPECT_EQ(parent.Area()->AreaId(), "Area_1");
  EXPECT_EQ(journal.entries, std::vector<std::string>{"ready"});
}

}  // namespace
}  // namespace levels
