/*
 * Tests the two ways into the application's scenes. The splash scene, opened alone, has to bring
 * in Loader and then remove itself. A scene opened before the application has started has to be
 * replaced, together with all the others, by a default scene. Both are judged by the journal's
 * order of awakenings and destructions and by the scenes left loaded.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/modules/app_root.h"
#include "engine/log/capture.h"
#include "flow/initial_splash.h"
#include "flow/scenes.h"
#include "tests/flow/flow_fixture.h"

namespace flow {
namespace {

using testing_support::FlowTest;
using testing_support::Names;

// --- InitialSplash -------------------------------------------------------------------------------

class InitialSplashTest : public FlowTest {
 protected:
  // Loader has to be registered too, since InitialSplash loads it by name.
  InitialSplashTest() {
    RegisterMarkedScene(Scenes::Loader);
    RegisterMarkedScene(Scenes::Splash, [this](engine::Scene& scene) {
      world.CreateInScene("InitialSplash", scene).AddComponent<InitialSplash>();
    });
  }

  // Loads the first scene as the application does; returns the frame in which InitialSplash starts.
  int OpenFirstScene() {
    auto load = world.scenes().LoadSceneAsync(Scenes::Splash, engine::LoadSceneMode::Single);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this method returns
    // one.
    EXPECT_TRUE(FramesUntil([&] { return load->isDone(); }));
    return world.time().frameCount();
  }
};

TEST_F(InitialSplashTest, BringsInTheLoaderAFrameAfterItStartsThenUnloadsItsOwnScene) {
  const int startFrame = OpenFirstScene();
  ASSERT_TRUE(FramesUntil([&] { return IsLoaded(Scenes::Loader); }));
  // Asked for in the frame after the start, done at the end of the frame after that.
  EXPECT_EQ(journal.At("Loader#1 awake").frame, startFrame + 2);
  // Both scenes are present at this point: the unload follows the load and does not replace it.
  EXPECT_EQ(LoadedScenes(), (Names{Scenes::Splash, Scenes::Loader}));
  ASSERT_TRUE(FramesUntil([&] { return !IsLoaded(Scenes::Splash); }));
  EXPECT_EQ(journal.Whats(), (Names{"Splash#1 awake", "Loader#1 awake", "Splash#1 destroyed"}));
  EXPECT_EQ(LoadedScenes(), Names{Scenes::Loader});
}

TEST_F(InitialSplashTest, UnloadsItsSceneOnlyOnceTheLoaderHasLoaded) {
  OpenFirstScene();
  // Set after the splash has opened, so it slows what InitialSplash asks for and not the setup.
  world.scenes().SetLoadDuration(0.25);
  ASSERT_TRUE(FramesUntil([&] { return IsLoaded(Scenes::Loader); }));
  EXPECT_TRUE(IsLoaded(Scenes::Splash));
  ASSERT_TRUE(FramesUntil([&] { return !IsLoaded(Scenes::Splash); }));
  // The duration holds for unloading as well. Had the unload begun together with the load, the two
  // marks would lie close together instead of 0.25 s apart.
  EXPECT_GE(journal.At("Splash#1 destroyed").time - journal.At("Loader#1 awake").time, 0.25 - 1e-6);
}

// --- StartSceneLoader ----------------------------------------------------------------------------

struct GuardCase {
  const char* name;
  bool appStarted;
  std::string defaultScene;  // empty: the loader's own default
  std::vector<std::string> warnings;
  // The whole journal, including Loader's awakening from the test's own setup.
  std::vector<std::string> marksAfter;
  std::vector<std::string> scenesAfter;
  friend void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.name; }
};

class StartSceneLoaderTest : public FlowTest, public ::testing::WithParamInterface<GuardCase> {
 protected:
  StartSceneLoaderTest() {
    // Inited is static and outlives a test, so it is reset here and again in the destructor, lest
    // one case's value reach the next.
    core::AppRoot::Inited = false;
    RegisterMarkedScene(Scenes::Loader);
    RegisterMarkedScene(Scenes::Splash);
    RegisterMarkedScene(Scenes::Game, [this](engine::Scene& scene) {
      auto& guard = world.CreateInScene("StartSceneLoader", scene).AddComponent<StartSceneLoader>();
      // Runs while the scene is being built, which puts the name in place before the guard acts on
      // it.
      if (!GetParam().defaultScene.empty()) guard.defaultSceneToLoad = GetParam().defaultScene;
    });
  }
  ~StartSceneLoaderTest() override { core::AppRoot::Inited = false; }
};

TEST_P(StartSceneLoaderTest, ReloadsEverythingFromItsDefaultSceneUnlessTheApplicationHasStarted) {
  LoadNow(Scenes::Loader);
  core::AppRoot::Inited = GetParam().appStarted;
  // Opened before Game loads, so that a warning given during the load is caught too.
  engine::ScopedLogCapture capture;
  LoadNow(Scenes::Game);
  // Time for the guard to start and for the load it asks for to finish, or, once the application
  // has started, for an unwanted load to show.
  Frame(5);
  EXPECT_EQ(capture->Texts(engine::LogLevel::Warning), GetParam().warnings);
  EXPECT_EQ(journal.Whats(), GetParam().marksAfter);
  EXPECT_EQ(LoadedScenes(), GetParam().scenesAfter);
}

// In the second case "Loader#2" shows that Loader was built anew: the first one went with Game,
// although it bears the name being loaded.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartSceneLoaderTest,
    ::testing::Values(
        GuardCase{"BeforeTheStartLoadsSplashInPlaceOfAll",
                  false,
                  "",
                  {"AppRoot has not initialized yet, loading Splash"},
                  {"Loader#1 awake", "Game#1 awake", "Game#1 destroyed", "Loader#1 destroyed", "Splash#1 awake"},
                  {"Splash"}},
        GuardCase{"BeforeTheStartLoadsTheSceneItIsSetTo",
                  false,
                  "Loader",
                  {"AppRoot has not initialized yet, loading Loader"},
                  {"Loader#1 awake", "Game#1 awake", "Game#1 destroyed", "Loader#1 destroyed", "Loader#2 awake"},
                  {"Loader"}},
        GuardCase{"AfterTheStartDoesNothing", true, "", {}, {"Loader#1 awake", "Game#1 awake"}, {"Loader", "Game"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flow
