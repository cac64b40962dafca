/*
 * Checks loading and unloading of scenes as operations carried out by the world's loop: a request
 * returns at once, and ticks bring it to completion. The fixture begins without a scene, so the
 * first load and the choice of the active scene can be tested too. Its registered builders add a
 * Probe to the scene's root, so the event list shows when a scene wakes and dies. Tests drive an
 * operation with FramesUntilDone, or tick a fixed number of frames to show that nothing happens
 * twice.
 */
#include <algorithm>
#include <stdexcept>

#include "engine/log/capture.h"
#include "tests/engine/scene/scene_fixture.h"

namespace engine {
namespace {

using testing_support::Events;
using testing_support::Probe;
using testing_support::WithoutFrameCalls;

// Starts with no scene; registers "Menu" and "Level", each holding one probed root object.
class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() {
    // Each builder copies the pointer, not the text; that holds because the names are string
    // literals and outlive the loop.
    for (const char* name : {"Menu", "Level"})
      scenes.RegisterScene(name, [this, name](Scene& scene, World& w) {
        auto& root = w.CreateInScene(std::string(name) + "Root", scene);
        root.AddComponent<Probe>(events, name);
        // Built objects sleep until the whole scene is in.
        EXPECT_FALSE(root.activeInHierarchy());
        // The last event must not come from this scene, or adding the probe would have woken it.
        // The empty test comes first because back() needs an element.
        EXPECT_TRUE(events.empty() || events.back().find(name) == std::string::npos);
      });
  }

  // Ticks until the operation is done and returns the frames it took, 0 if it was done already.
  // The limit turns an operation that never ends into a failed check instead of a hang.
  int FramesUntilDone(const AsyncOperationPtr& operation, int limit = 100) {
    int frames = 0;
    while (!operation->isDone() && frames < limit) {
      world.loop().Tick();
      ++frames;
    }
    return frames;
  }

  // Declared before the world so that it outlives it: probes still write OnDisable and OnDestroy
  // while the world is destroyed.
  Events events;
  ManualClock clock;
  World world{clock};
  SceneManager& scenes = world.scenes();
};

TEST_F(SceneManagerTest, AdditiveLoadCompletesOnALaterFrameAndWakesTheScene) {
  auto operation = scenes.LoadSceneAsync("Menu");
  EXPECT_FALSE(operation->isDone());
  EXPECT_EQ(scenes.sceneCount(), 0);
  EXPECT_EQ(FramesUntilDone(operation), 1);
  ASSERT_EQ(scenes.sceneCount(), 1);
  EXPECT_EQ(scenes.activeScene(), scenes.GetSceneByName("Menu"));
  EXPECT_EQ(events, (Events{"Menu.Awake", "Menu.OnEnable"}));

  bool completedCalled = false;
  auto second = scenes.LoadSceneAsync("Level");
  second->OnCompleted([&] { completedCalled = true; });
  FramesUntilDone(second);
  EXPECT_TRUE(completedCalled);
  ASSERT_EQ(scenes.sceneCount(), 2);
  EXPECT_EQ(scenes.GetSceneAt(0).name(), "Menu");
  EXPECT_EQ(scenes.GetSceneAt(1).name(), "Level");
  EXPECT_EQ(scenes.activeScene()->name(), "Menu");  // additive loads leave the active scene
}

TEST_F(SceneManagerTest, ConfiguredLoadTimeIsHonouredOnTheClock) {
  scenes.SetLoadDuration(0.35);
  auto operation = scenes.LoadSceneAsync("Menu");
  // Twenty frames make only about 0.333 s, which is short of the duration set.
  FramesUntilDone(operation);
  // 1/60 s frames: 0.35 s have passed by the 21st frame.
  EXPECT_EQ(world.time().frameCount(), 21);
  EXPECT_GE(clock.Now(), 0.35);
}

TEST_F(SceneManagerTest, AThrowingCompletionHandlerLeavesTheLoadDoneOnce) {
  ScopedLogCapture capture;
  auto operation = scenes.LoadSceneAsync("Menu");
  operation->OnCompleted([] { throw std::runtime_error("listener failed"); });
  bool laterHandlerRan = false;
  operation->OnCompleted([&] { laterHandlerRan = true; });
  // The first tick finishes the load; the other two would show a second build or a second report
  // of the exception.
  for (int frame = 0; frame < 3; ++frame) EXPECT_NO_THROW(world.loop().Tick());
  EXPECT_TRUE(laterHandlerRan);
  EXPECT_EQ(scenes.sceneCount(), 1);  // built once, not again on the next frame
  EXPECT_EQ(std::count(events.begin(), events.end(), "Menu.Awake"), 1);
  EXPECT_EQ(capture->Texts(LogLevel::Exception), std::vector<std::string>{"listener failed"});
}

TEST_F(SceneManagerTest, AThrowingBuilderIsReportedAndItsSceneIsLoadedOnceWithWhatWasBuilt) {
  ScopedLogCapture capture;
  // Fails halfway: the object made before the throw must remain the scene's one root, and the load
  // must still count as done.
  scenes.RegisterScene("Broken", [](Scene& scene, World& w) {
    w.CreateInScene("BeforeTheFault", scene);
    throw std::runtime_error("builder failed");
  });
  auto operation = scenes.LoadSceneAsync("Broken");
  for (int frame = 0; frame < 3; ++frame) EXPECT_NO_THROW(world.loop().Tick());
  EXPECT_TRUE(operation->isDone());
  ASSERT_EQ(scenes.sceneCount(), 1);
  EXPECT_EQ(scenes.GetSceneByName("Broken")->GetRootGameObjects().size(), 1u);
  EXPECT_EQ(capture->Texts(LogLevel::Exception), std::vector<std::string>{"builder failed"});
  EXPECT_EQ(capture->Texts(LogLevel::Error),
            std::vector<std::string>{"Building the scene 'Broken' failed; it keeps what was built"});
  // The later load still works, and the new active scene is the next one asked for.
  FramesUntilDone(scenes.LoadSceneAsync("Menu", LoadSceneMode::Single));
  EXPECT_EQ(scenes.sceneCount(), 1);
  EXPECT_EQ(scenes.activeScene()->name(), "Menu");
}

TEST_F(SceneManagerTest, OperationsCompleteInTheOrderAskedFor) {
  scenes.SetLoadDuration(0.1);
  auto menu = scenes.LoadSceneAsync("Menu");
  // A load keeps the duration set when it was asked for. Had this zero reached the menu load too,
  // both would be done after the single tick below instead of after 0.1 s, about six frames.
  scenes.SetLoadDuration(0);
  auto level = scenes.LoadSceneAsync("Level");  // due at once, but waits for the menu
  world.loop().Tick();
  EXPECT_FALSE(level->isDone());
  FramesUntilDone(level);
  EXPECT_TRUE(menu->isDone());
  EXPECT_EQ(scenes.GetSceneAt(0).name(), "Menu");
}

TEST_F(SceneManagerTest, UnloadDestroysTheSceneObjectsAndPicksANewActiveScene) {
  FramesUntilDone(scenes.LoadSceneAsync("Menu"));
  FramesUntilDone(scenes.LoadSceneAsync("Level"));
  Ref<GameObject> menuRoot(scenes.GetSceneByName("Menu")->GetRootGameObjects().front());
  Scene* menu = scenes.GetSceneByName("Menu");
  events.clear();
  auto unload = scenes.UnloadSceneAsync("Menu");
  EXPECT_TRUE(menuRoot);
  FramesUntilDone(unload);
  EXPECT_FALSE(menuRoot);
  EXPECT_FALSE(menu->isLoaded());  // the handle stays valid
  EXPECT_EQ(WithoutFrameCalls(events), (Events{"Menu.OnDisable", "Menu.OnDestroy"}));
  ASSERT_EQ(scenes.sceneCount(), 1);
  EXPECT_EQ(scenes.activeScene()->name(), "Level");
}

TEST_F(SceneManagerTest, SingleLoadReplacesEverySceneButKeepsPersistentObjects) {
  FramesUntilDone(scenes.LoadSceneAsync("Menu"));
  auto& keeper = world.Create("Keeper");
  keeper.AddComponent<Probe>(events, "keeper");
  // The keeper was made in Menu, the active scene, and would go with it on the Single load without
  // this call.
  world.DontDestroyOnLoad(keeper);
  Ref<GameObject> keeperRef(keeper);
  events.clear();
  FramesUntilDone(scenes.LoadSceneAsync("Level", LoadSceneMode::Single));
  EXPECT_TRUE(keeperRef);
  EXPECT_TRUE(keeper.activeInHierarchy());
  ASSERT_EQ(scenes.sceneCount(), 1);
  EXPECT_EQ(scenes.activeScene()->name(), "Level");
  EXPECT_EQ(WithoutFrameCalls(events),
            (Events{"Menu.OnDisable", "Menu.OnDestroy", "Level.Awake", "Level.OnEnable"}));
}

TEST_F(SceneManagerTest, ObjectsMadeWithoutAParentGoToTheActiveScene) {
  EXPECT_THROW(world.Create("Orphan"), std::logic_error);
  FramesUntilDone(scenes.LoadSceneAsync("Menu"));
  FramesUntilDone(scenes.LoadSceneAsync("Level"));
  EXPECT_EQ(&world.Create("A").scene(), scenes.GetSceneByName("Menu"));
  scenes.SetActiveScene(*scenes.GetSceneByName("Level"));
  EXPECT_EQ(&world.Create("B").scene(), scenes.GetSceneByName("Level"));
}

TEST_F(SceneManagerTest, MisuseIsReportedWithTheSceneName) {
  try {
    // Caught by hand because EXPECT_THROW checks the type but not the message. The error comes
    // from the request itself, before any frame.
    scenes.LoadSceneAsync("Nowhere");
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Scene 'Nowhere' is not registered");
  }
  // Being registered is not enough here: Menu was never loaded, so there is nothing to unload.
  EXPECT_THROW(scenes.UnloadSceneAsync("Menu"), std::invalid_argument);
}

}  // namespace
}  // namespace engine
