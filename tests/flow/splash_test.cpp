/*
 * Drives the splash service, directly and through command sequences, against two sorts of view.
 * HeldSplash parks the completion callback until the test releases it, while SimpleSplash is
 * expected to call back before it returns. The held view and the closing command write to the
 * fixture's shared journal, so the order of its entries shows whether a sequence waited. Init has
 * to run while a view exists, because later Show and Remove calls go to the view found then; the
 * last cases cover what happens otherwise.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "flow/scenes.h"
#include "flow/splash.h"
#include "flow/splash_commands.h"
#include "tests/flow/flow_fixture.h"

namespace flow {
namespace {

using testing_support::FlowTest;
using testing_support::Journal;
using testing_support::Names;

using testing_support::Go;
using testing_support::NextCommand;

// A splash that takes its time: it notes what it is asked and completes a removal only when told.
class HeldSplash : public SplashView {
 public:
  explicit HeldSplash(Journal& journal) : journal(journal) {}
  void Init() override { journal.Note("init"); }
  void Show(std::function<void()> onComplete, float durationSeconds) override {
    journal.Note(fmt::format("show {:.2f}", durationSeconds));
    // There is one slot for both Show and Remove: a second request before Complete replaces the
    // first callback, which then never runs.
    pending = std::move(onComplete);
  }
  void Remove(std::function<void()> onComplete, float durationSeconds) override {
    journal.Note(fmt::format("remove {:.2f}", durationSeconds));
    pending = std::move(onComplete);
  }
  void Complete() {
    // The slot is emptied before the callback runs, so a callback may store a new request, and a
    // second Complete without one does nothing.
    if (auto done = std::exchange(pending, nullptr)) done();
  }

 private:
  Journal& journal;
  std::function<void()> pending;
};

// The singleton binding makes commands and splash() share one service, and with it the view that
// Init found. The Splash scene must be created here, since MakeObject dereferences its lookup by
// name unchecked.
class SplashTest : public FlowTest {
 protected:
  SplashTest() {
    binder().Bind<ISplash>().To<Splash>().ToSingleton();
    world.scenes().CreateScene(Scenes::Splash);
  }

  ISplash& splash() { return *binder().GetInstance<ISplash>(); }
  engine::GameObject& MakeObject(const std::string& name) {
    return world.CreateInScene(name, *world.scenes().GetSceneByName(Scenes::Splash));
  }
};

TEST_F(SplashTest, InitSplashFindsTheSplashViewOfTheLoadedScenesAndInitialisesIt) {
  MakeObject("Background");
  auto& holder = MakeObject("Holder");
  // The view sits on a child of the second root object, so a search that looked only at root
  // objects or at the first one would miss it.
  auto& view = world.Create("Splash", &holder.transform()).AddComponent<HeldSplash>(journal);
  commands().Bind<Go>().To<InitSplashCommand>().To<NextCommand>().InSequence();
  Dispatch<Go>();
  EXPECT_EQ(journal.Whats(), (Names{"init", "next"}));
  splash().Remove([] {}, 0.5f);
  EXPECT_EQ(journal.Whats(), (Names{"init", "next", "remove 0.50"}));  // the service keeps that view
  view.Complete();
}

TEST_F(SplashTest, RemoveSplashAsksForNineTenthsOfASecondAndFinishesWhenTheViewHasDone) {
  auto& view = MakeObject("Splash").AddComponent<HeldSplash>(journal);
  splash().Init();
  // Drops the "init" entry, so the expectations below hold only what the removal adds.
  journal.Clear();
  commands().Bind<Go>().To<RemoveSplashCommand>().To<NextCommand>().InSequence();
  Dispatch<Go>();
  // No "next" appears here: the sequence waits for the view's callback, and passing frames do not
  // end it.
  Frame(30);
  EXPECT_EQ(journal.Whats(), Names{"remove 0.90"});
  view.Complete();
  EXPECT_EQ(journal.Whats(), (Names{"remove 0.90", "next"}));
}

TEST_F(SplashTest, SimpleSplashGoesAtOnceSoTheRemovalFinishesInsideTheDispatch) {
  auto& object = MakeObject("Splash");
  object.AddComponent<SimpleSplash>();
  commands().Bind<Go>().To<InitSplashCommand>().To<RemoveSplashCommand>().To<NextCommand>().InSequence();
  Dispatch<Go>();
  EXPECT_EQ(journal.Whats(), Names{"next"});
  EXPECT_FALSE(object.activeSelf());
}

TEST_F(SplashTest, SimpleSplashShowsAtOnceAndTheServiceOffersShowAndRemoveWithoutACallback) {
  auto& object = MakeObject("Splash");
  object.AddComponent<SimpleSplash>();
  object.SetActive(false);
  // The overloads without a callback are called on the concrete class. A reference cast throws
  // std::bad_cast if the binding yields another type, which fails the test.
  auto& service = dynamic_cast<Splash&>(splash());
  service.Init();  // finds the view on its inactive object too
  bool shown = false;
  service.Show([&] { shown = true; }, 2.0f);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(object.activeSelf());
  service.Remove(0.9f);
  EXPECT_FALSE(object.activeSelf());
  service.Show(0.9f);
  EXPECT_TRUE(object.activeSelf());
}

// The start sequence removes the splash well after its first scene has gone.
TEST_F(SplashTest, SimpleSplashOutlivesTheUnloadOfItsScene) {
  RegisterMarkedScene("First", [this](engine::Scene& scene) {
    world.CreateInScene("Splash", scene).AddComponent<SimpleSplash>();
  });
  LoadNow("First");
  splash().Init();
  auto unload = world.scenes().UnloadSceneAsync("First");
  ASSERT_TRUE(FramesUntil([&] { return unload->isDone(); }));
  // Proves that the scene's own objects are really gone, so a view found afterwards has outlived
  // them.
  ASSERT_TRUE(journal.Has("First#1 destroyed"));
  auto* view = world.FindObjectOfType<SimpleSplash>();
  ASSERT_NE(view, nullptr);
  bool removed = false;
  splash().Remove([&] { removed = true; }, 0.9f);
  EXPECT_TRUE(removed);
  EXPECT_FALSE(view->gameObject().activeSelf());
}

// Without a view the service says so and a removal never completes.
struct MissingView {
  const char* name;
  bool viewAtInit;  // a view exists at Init and is destroyed before the removal
  friend void PrintTo(const MissingView& c, std::ostream* out) { *out << c.name; }
};

class SplashWithoutViewTest : public SplashTest, public ::testing::WithParamInterface<MissingView> {};

TEST_P(SplashWithoutViewTest, RemovalLogsAnErrorAndNeverCompletes) {
  engine::ScopedLogCapture capture;
  if (GetParam().viewAtInit) {
    auto& object = MakeObject("Splash");
    object.AddComponent<SimpleSplash>();
    splash().Init();
    // Leaves the service with a view it found but which no longer exists; the removal must notice
    // that.
    world.DestroyImmediate(object);
  } else {
    splash().Init();
  }
  bool removed = false;
  splash().Remove([&] { removed = true; }, 0.9f);
  Frame(3);
  EXPECT_FALSE(removed);
  // With no view at Init, both Init and Remove log an error, which makes 2. With a view destroyed
  // later, Init succeeds and only Remove logs, which makes 1.
  EXPECT_EQ(capture->Texts(engine::LogLevel::Error).size(), GetParam().viewAtInit ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplashWithoutViewTest,
                         ::testing::Values(MissingView{"NoneAtInit", false}, MissingView{"DestroyedSince", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flow
