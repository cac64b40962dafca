/*
 * Pins down when a world calls its components' lifecycle methods and resumes their routines. The
 * tests attach components, often a Probe that writes its calls into the fixture's shared event
 * list, step the loop with Frame() and check what was recorded; comparing the whole list also
 * catches extra or misplaced calls. Where one phase matters, the list is cleared after the setup.
 * Awake and OnEnable come from creation or activation itself, while Start and the updates need a
 * frame. Small local components act from inside an Update to change the world in mid-frame.
 */
#include <stdexcept>

#include "engine/log/capture.h"
#include "tests/engine/scene/scene_fixture.h"

namespace engine {
namespace {

using testing_support::Events;
using testing_support::Probe;
using LifecycleTest = testing_support::WorldTest;

TEST_F(LifecycleTest, AwakeAndOnEnableAtCreationStartBeforeTheFirstUpdate) {
  auto& object = world.Create("A");
  object.AddComponent<Probe>(events, "a");
  EXPECT_EQ(events, (Events{"a.Awake", "a.OnEnable"}));
  events.clear();
  Frame();
  EXPECT_EQ(events, (Events{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdateThenRoutinesThenLateUpdate) {
  auto& probe = world.Create("A").AddComponent<Probe>(events, "a");
  Frame();
  // The closure is a named local because the coroutine reads its captures through it on each
  // resume; a temporary would be gone by the next frame.
  auto routine = [&]() -> Routine {
    for (;;) {
      co_await NextFrame();
      events.push_back("routine");
    }
  };
  probe.StartCoroutine(routine());
  events.clear();
  Frame();
  EXPECT_EQ(events, (Events{"a.Update", "routine", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, RoutineStartedInsideUpdateRunsToItsFirstWaitBeforeStartCoroutineReturns) {
  struct Starter : Component {
    Events* events = nullptr;
    void Update() override {
      // The count reads 1 during the second frame, as the checks show: after Frame(2) the routine
      // is still at its first wait, and the third frame resumes it.
      if (time().frameCount() != 1) return;
      // Takes the list as a parameter, which is copied into the coroutine's own frame. A capture
      // would be read through the closure, which is gone once Update returns, while the second
      // step runs a frame later.
      auto routine = [](Events* e) -> Routine {
        e->push_back("first step");
        co_await NextFrame();
        e->push_back("second step");
      };
      StartCoroutine(routine(events));
      events->push_back("returned");
    }
  };
  world.Create("A").AddComponent<Starter>().events = &events;
  Frame(2);
  EXPECT_EQ(events, (Events{"first step", "returned"}));
  Frame();
  EXPECT_EQ(events, (Events{"first step", "returned", "second step"}));
}

// Destroy puts the removal off: the object still gets its LateUpdate in the same frame, and
// OnDisable and OnDestroy follow.
TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  auto& object = world.Create("A");
  object.AddComponent<Probe>(events, "a");
  Ref<GameObject> handle(object);
  Frame();
  events.clear();
  struct Killer : Component {
    Ref<GameObject> target;
    void Update() override {
      if (target) world().Destroy(*target);
    }
  };
  world.Create("Killer").AddComponent<Killer>().target = handle;
  Frame();  // the killer starts this frame and destroys in its first Update
  EXPECT_FALSE(handle);
  EXPECT_EQ(events, (Events{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, RoutinesOfADestroyedOwnerNeverResume) {
  auto& probe = world.Create("A").AddComponent<Probe>(events, "a");
  auto routine = [&]() -> Routine {
    co_await WaitForSeconds(0.5);
    events.push_back("resumed");
  };
  probe.StartCoroutine(routine());
  Frame(2);
  world.Destroy(probe.gameObject());
  // Sixty frames are one second, twice the routine's wait, so it would have come due had it
  // survived.
  Frame(60);
  EXPECT_EQ(std::count(events.begin(), events.end(), "resumed"), 0);
  EXPECT_EQ(world.loop().routines().CountOwnedBy(&probe), 0);
}

TEST_F(LifecycleTest, DeactivatingTheObjectEndsItsRoutinesDisablingTheComponentDoesNot) {
  auto& probe = world.Create("A").AddComponent<Probe>(events, "a");
  auto ticking = [&]() -> Routine {
    for (;;) co_await NextFrame();
  };
  probe.StartCoroutine(ticking());
  probe.SetEnabled(false);
  EXPECT_EQ(world.loop().routines().CountOwnedBy(&probe), 1);
  // Enabled again so that the object's deactivation alone can account for the count falling to 0.
  probe.SetEnabled(true);
  probe.gameObject().SetActive(false);
  EXPECT_EQ(world.loop().routines().CountOwnedBy(&probe), 0);
}

TEST_F(LifecycleTest, RoutineOnAnInactiveObjectDoesNotStartAndSaysWhy) {
  ScopedLogCapture capture;
  auto& probe = world.Create("Sleeper").AddComponent<Probe>(events, "a");
  probe.gameObject().SetActive(false);
  bool ran = false;
  // Sets the flag in its first statement, so the check shows that no part of the body ran: calling
  // the lambda makes the routine without running it.
  auto routine = [&]() -> Routine {
    ran = true;
    co_return;
  };
  EXPECT_FALSE(probe.StartCoroutine(routine()));
  EXPECT_FALSE(ran);
  EXPECT_TRUE(capture->Contains("Routine could not be started because the game object 'Sleeper' is inactive"));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationOnly) {
  auto& object = world.Create("A");
  object.SetActive(false);
  object.AddComponent<Probe>(events, "a");
  EXPECT_TRUE(events.empty());
  object.SetActive(true);
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(events, (Events{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButIsNotUpdatedAndStartsWhenEnabled) {
  auto& object = world.Create("A");
  // The object must sleep before the probe is added; otherwise AddComponent would call OnEnable
  // before SetEnabled(false) could take effect.
  object.SetActive(false);
  auto& probe = object.AddComponent<Probe>(events, "a");
  probe.SetEnabled(false);
  object.SetActive(true);
  Frame();
  EXPECT_EQ(events, (Events{"a.Awake"}));
  // Awake needed only an active object, but OnEnable and Start wait for the component's own flag.
  probe.SetEnabled(true);
  Frame();
  EXPECT_EQ(events, (Events{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedUpdateRunsPerPhysicsStep) {
  world.Create("A").AddComponent<Probe>(events, "a").noteFixedUpdate = true;
  Frame(6);  // 0.1 s: five steps
  EXPECT_EQ(std::count(events.begin(), events.end(), "a.FixedUpdate"), 5);
  EXPECT_EQ(std::count(events.begin(), events.end(), "a.Update"), 6);
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    Events* events = nullptr;
    void Update() override {
      if (time().frameCount() == 1) gameObject().AddComponent<Probe>(*events, "b");
    }
  };
  world.Create("A").AddComponent<Spawner>().events = &events;
  Frame(2);
  // AddComponent wakes the new probe at once, in the middle of the update pass, but the probe gets
  // no Start and not even the LateUpdate of that frame.
  EXPECT_EQ(events, (Events{"b.Awake", "b.OnEnable"}));
  Frame();
  EXPECT_EQ(events, (Events{"b.Awake", "b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, FailingUpdateIsLoggedAndTheOthersStillRun) {
  ScopedLogCapture capture;
  struct Faulty : Component {
    void Update() override { throw std::runtime_error("update broke"); }
  };
  world.Create("Bad").AddComponent<Faulty>();
  world.Create("Good").AddComponent<Probe>(events, "good");
  Frame();
  EXPECT_EQ(capture->Texts(LogLevel::Exception), std::vector<std::string>{"update broke"});
  // An exception that escaped the loop would leave Frame() and fail the test before this check.
  EXPECT_NE(std::find(events.begin(), events.end(), "good.Update"), events.end());
}

TEST_F(LifecycleTest, DestroyingAComponentDuringAnotherUpdateSkipsIt) {
  struct Killer : Component {
    Ref<Component> victim;
    void Update() override {
      if (victim) world().DestroyImmediate(*victim);
    }
  };
  auto& object = world.Create("A");
  // Added before the victim so that its Update runs first. The frame calls the Starts ahead of the
  // Updates, which is why victim.Start is listed and victim.Update is not.
  auto& killer = object.AddComponent<Killer>();
  killer.victim = Ref<Component>(object.AddComponent<Probe>(events, "victim"));
  Frame();
  EXPECT_EQ(events, (Events{"victim.Awake", "victim.OnEnable", "victim.Start", "victim.OnDisable",
                            "victim.OnDestroy"}));
  EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, PauseAndQuitReachLiveComponents) {
  world.Create("A").AddComponent<Probe>(events, "a");
  auto& sleeping = world.Create("B");
  sleeping.AddComponent<Probe>(events, "b");
  sleeping.SetActive(false);
  events.clear();
  world.loop().SetPaused(true);
  world.loop().SetPaused(false);
  // Asked for before Run, so Run returns without a frame; a frame would have added a.Start and
  // a.Update.
  world.loop().Quit();
  world.loop().Run();
  EXPECT_EQ(events, (Events{"a.Pause", "a.Resume", "a.Quit"}));
}

TEST_F(LifecycleTest, DestroyingTheWorldDisablesAndDestroysEverything) {
  {
    ManualClock ownClock;
    World own(ownClock);
    own.scenes().CreateScene("S");
    own.Create("A").AddComponent<Probe>(events, "a");
  }
  EXPECT_EQ(events, (Events{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, AWorldServiceIsMadeOnceAndOutlivesEveryObject) {
  struct Service : WorldService {
    explicit Service(World&) {}
    ~Service() override { events->push_back("service gone"); }
    // Set by the test after creation, since the service is constructed from the world alone; the
    // destructor writes through it.
    Events* events = nullptr;
  };
  {
    ManualClock ownClock;
    World own(ownClock);
    own.scenes().CreateScene("S");
    // Looking a service up does not make it; the first service() call does, and later calls return
    // the same object.
    EXPECT_EQ(own.FindService<Service>(), nullptr);
    auto& service = own.service<Service>();
    service.events = &events;
    EXPECT_EQ(&own.service<Service>(), &service);
    EXPECT_EQ(own.FindService<Service>(), &service);
    own.Create("A").AddComponent<Probe>(events, "a");
    events.clear();
  }
  EXPECT_EQ(events, (Events{"a.OnDisable", "a.OnDestroy", "service gone"}));
}

// What keeps a loop waiting on the outside world from sleeping through a frame.
TEST_F(LifecycleTest, TheNextFrameHasWorkWhileAComponentHasSomethingToDoOrAChangeIsUnderWay) {
  struct Watcher : Component {
    bool work = false;
    void Update() override {}
    bool HasFrameWork() const override { return work; }
  };
  EXPECT_FALSE(world.HasFrameWork());
  auto& object = world.Create("A");
  auto& watcher = object.AddComponent<Watcher>();
  EXPECT_TRUE(world.HasFrameWork()) << "its Start is due";
  Frame();
  EXPECT_FALSE(world.HasFrameWork()) << "a component with nothing to do";
  watcher.work = true;
  EXPECT_TRUE(world.HasFrameWork());
  watcher.work = false;
  object.AddComponent<Probe>(events, "p");  // the default: every frame counts
  // Takes the probe's Start out of the way, as a due Start alone would also count as work.
  Frame();
  EXPECT_TRUE(world.HasFrameWork());
  world.Destroy(object);
  EXPECT_TRUE(world.HasFrameWork()) << "a destruction is under way";
  Frame();
  EXPECT_FALSE(world.HasFrameWork());
  world.scenes().RegisterScene("Next", [](Scene&, World&) {});
  world.scenes().LoadSceneAsync("Next");
  EXPECT_TRUE(world.HasFrameWork()) << "a load is under way";
}

}  // namespace
}  // namespace engine
