#include <memory>
#include <string>

#include "engine/loop/awaiters.h"
#include "tests/engine/scene/scene_fixture.h"

namespace engine {
namespace {

using testing_support::Events;
using testing_support::WorldTest;

// A state change locked for half a second of real time, as a rider's is.
class LockingRider : public Component {
 public:
  explicit LockingRider(Events& events) : events(events) {}

  void ChangeState() {
    StartTask([this] { return LockFor(0.5); });
  }
  bool locked = false;

 private:
  Task<void> LockFor(double seconds) {
    locked = true;
    co_await Delay(world().loop().clock(), seconds, &world().loop().mainThreadQueue());
    locked = false;
    events.push_back(gameObject().name() + " unlocked");
  }

  Events& events;
};

class ComponentTaskTest : public WorldTest {};

TEST_F(ComponentTaskTest, AnAsyncMethodOfADestroyedComponentNeverResumes) {
  auto& kept = world.Create("kept").AddComponent<LockingRider>(events);
  auto& gone = world.Create("gone").AddComponent<LockingRider>(events);
  kept.ChangeState();
  gone.ChangeState();
  Frame(10);
  world.DestroyImmediate(gone.gameObject());
  Frame(30);  // 0.5 s has passed by now
  EXPECT_FALSE(kept.locked);
  EXPECT_EQ(events, Events{"kept unlocked"});
}

}  // namespace
}  // namespace engine
