/*
 * Checks when views receive their dependencies and how an injectable view's binding comes and goes
 * with it. The fixture creates a scene and attaches a context to the world; tests then add
 * components and tick the loop, which injects and starts them. A view may also be injected by hand
 * before that tick.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/view.h"
#include "engine/log/capture.h"
#include "engine/loop/clock.h"
#include "engine/scene/world.h"

namespace di {
namespace {

struct Score {
  int value = 42;
};

struct ScoreView : View {
  Inject<Score> score{this};
  // Stays at -1 until OnStart runs, which separates a view that never started from one that read
  // the score.
  int seenAtStart = -1;
  void OnStart() override { seenAtStart = score->value; }
};

struct Camera : InjectableView<Camera> {
  int id = 7;
};

struct UsesCamera : Injectable {
  LazyInject<Camera> camera{this};
};

class ViewTest : public testing::Test {
 protected:
  ViewTest() {
    world.scenes().CreateScene("Test");
    context.injectionBinder().Bind<Score>().ToSingleton();
    context.AttachTo(world);
  }

  // The world is built on this clock, so the clock comes first; the context comes last and goes
  // first.
  engine::ManualClock clock;
  engine::World world{clock};
  Context context;
};

TEST_F(ViewTest, ViewIsInjectedBeforeItsStart) {
  auto& view = world.Create("Hud").AddComponent<ScoreView>();
  EXPECT_FALSE(view.score);
  world.loop().Tick();
  EXPECT_EQ(view.seenAtStart, 42);
}

TEST_F(ViewTest, InjectableViewBindsItselfForLazyUsersAndUnbindsWhenDestroyed) {
  // Injected before any camera exists, which works because the member is looked up on use.
  UsesCamera user;
  context.injectionBinder().InjectInto(user);
  auto& object = world.Create("Camera");
  object.AddComponent<Camera>();
  world.loop().Tick();
  EXPECT_EQ(user.camera->id, 7);
  world.DestroyImmediate(object);
  EXPECT_FALSE(context.injectionBinder().HasBinding<Camera>());
}

TEST_F(ViewTest, ALazyMemberFollowsTheInjectableViewThatReplacedADestroyedOne) {
  UsesCamera user;
  context.injectionBinder().InjectInto(user);
  auto& first = world.Create("Camera 1");
  first.AddComponent<Camera>().id = 1;
  world.loop().Tick();
  EXPECT_EQ(user.camera->id, 1);
  world.DestroyImmediate(first);
  // The lookup fails instead of returning the destroyed camera, so the lazy member does not hold
  // on to an old pointer.
  EXPECT_THROW(user.camera.get(), BindingError);
  world.Create("Camera 2").AddComponent<Camera>().id = 2;
  world.loop().Tick();
  EXPECT_EQ(user.camera->id, 2);
}

TEST_F(ViewTest, ADestroyedViewLeavesABindingThatReplacedItsOwn) {
  auto& object = world.Create("Camera");
  object.AddComponent<Camera>();
  world.loop().Tick();
  auto& standIn = world.Create("Stand-in").AddComponent<Camera>();
  standIn.id = 9;
  context.injectionBinder().Bind<Camera>().ToValue(standIn);
  world.DestroyImmediate(object);
  EXPECT_EQ(context.injectionBinder().GetInstance<Camera>()->id, 9);
}

TEST_F(ViewTest, ViewWithoutAContextSaysSoAndDoesNotStart) {
  engine::ScopedLogCapture capture;
  engine::ManualClock otherClock;
  engine::World other(otherClock);
  other.scenes().CreateScene("Other");
  auto& view = other.Create("Orphan").AddComponent<ScoreView>();
  other.loop().Tick();
  EXPECT_EQ(view.seenAtStart, -1);
  EXPECT_TRUE(capture->Contains("No context is attached to the world to inject the view on 'Orphan'"));
}

TEST_F(ViewTest, AViewInjectedBeforeItStartsIsInjectedOnceAndStillStarts) {
  struct Counting : ScoreView {
    int constructed = 0;
    void PostConstruct() override { ++constructed; }
  };
  auto& view = world.Create("Window").AddComponent<Counting>();
  view.InjectFrom(context);
  EXPECT_EQ(view.score->value, 42);
  // Neither this second call nor the tick may inject again, so PostConstruct counts 1.
  view.InjectFrom(context);
  world.loop().Tick();
  EXPECT_EQ(view.constructed, 1);
  EXPECT_EQ(view.seenAtStart, 42);
}

}  // namespace
}  // namespace di
