#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/async/coroutiner_context_view.h"
#include "core/di/context.h"
#include "engine/loop/clock.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace flow::testing_support {

using Names = std::vector<std::string>;

// One thing that happened and when: the frame count and game time then, and the active scene.
struct Mark {
  std::string what;
  int frame = -1;
  double time = -1;
  std::string activeScene;
};

// What the scenes' objects and the test commands report, in order. It outlives the world (whose
// destruction still reports), so it is told when the world stops being worth watching.
class Journal {
 public:
  void Watch(engine::World& watched) { world = &watched; }
  void Forget() { world = nullptr; }

  void Note(std::string what) {
    if (!world) return;
    const auto* active = world->scenes().activeScene();
    marks.push_back({std::move(what), world->time().frameCount(), world->time().timeAsDouble(),
                     active ? active->name() : ""});
  }
  bool Has(const std::string& what) const { return Find(what) != nullptr; }
  // The first mark of `what`; a missing one fails the test.
  Mark At(const std::string& what) const {
    if (const Mark* found = Find(what)) return *found;
    ADD_FAILURE() << "nothing noted as '" << what << "'";
    return {};
  }
  Names Whats() const {
    Names whats;
    for (const auto& mark : marks) whats.push_back(mark.what);
    return whats;
  }
  void Clear() { marks.clear(); }

 private:
  const Mark* Find(const std::string& what) const {
    for (const auto& mark : marks)
      if (mark.what == what) return &mark;
    return nullptr;
  }

  engine::World* world = nullptr;
  std::vector<Mark> marks;
};

// Notes "<label> awake" and "<label> destroyed".
class SceneMarker : public engine::Component {
 public:
  SceneMarker(Journal& journal, std::string label) : journal(journal), label(std::move(label)) {}
  void Awake() override { journal.Note(label + " awake"); }
  void OnDestroy() override { journal.Note(label + " destroyed"); }

 private:
  Journal& journal;
  std::string label;
};

// A world on a manual clock with a context attached and the main-loop service on a persistent
// object, bound as the scene commands expect. Scenes are registered by the tests; Frame() runs
// one 1/60 s frame.
class FlowTest : public ::testing::Test {
 protected:
  FlowTest() {
    journal.Watch(world);
    auto& runner = world.CreateInScene("Runner", world.persistentScene());
    provider = &runner.AddComponent<core::CoroutinerContextView>();
    auto& binder = context.injectionBinder();
    binder.Bind<engine::World>().ToValue(world);
    binder.Bind<core::ICoroutineProvider>().ToValue(*provider);
    binder.Bind<Journal>().ToValue(journal);
    context.AttachTo(world);
  }
  ~FlowTest() override { journal.Forget(); }

  di::InjectionBinder& binder() { return context.injectionBinder(); }
  di::CommandBinder& commands() { return context.commandBinder(); }
  template <class S>
  void Dispatch() {
    binder().GetInstance<S>()->Dispatch();
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) world.loop().Tick();
  }
  // Runs frames until `done` holds after one, at most `limit`; whether it came to hold.
  bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      Frame();
      if (done()) return true;
    }
    return false;
  }

  // A scene whose one object notes "<name>#<n> awake" and "<name>#<n> destroyed", n counting the
  // times it has been built.
  void RegisterMarkedScene(const std::string& name, std::function<void(engine::Scene&)> extra = {}) {
    world.scenes().RegisterScene(name, [this, name, extra](engine::Scene& scene, engine::World& built) {
      const std::string label = name + "#" + std::to_string(++builds[name]);
      built.CreateInScene(name + " object", scene).AddComponent<SceneMarker>(journal, label);
      if (extra) extra(scene);
    });
  }
  // Loads the scene additively and runs frames until it has.
  void LoadNow(const std::string& name) {
    auto load = world.scenes().LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    ASSERT_TRUE(FramesUntil([&] { return load->isDone(); })) << name << " did not load";
  }
  bool IsLoaded(const std::string& name) { return world.scenes().GetSceneByName(name) != nullptr; }
  Names LoadedScenes() {
    Names names;
    for (int i = 0; i < world.scenes().sceneCount(); ++i) names.push_back(world.scenes().GetSceneAt(i).name());
    return names;
  }
  std::string ActiveScene() {
    const auto* active = world.scenes().activeScene();
    return active ? active->name() : "";
  }

  Journal journal;  // before the world: its objects report while it goes
  engine::ManualClock clock;
  engine::World world{clock};
  core::CoroutinerContextView* provider = nullptr;
  di::Context context;
  std::map<std::string, int> builds;
};

// The signal the command tests dispatch, and the command that follows the one under test: it notes
// "next" when the sequence lets it run.
struct Go : di::Signal<> {};

struct NextCommand : di::Command {
  di::Inject<Journal> journal{this};
  void Execute() override { journal->Note("next"); }
};

}  // namespace flow::testing_support
