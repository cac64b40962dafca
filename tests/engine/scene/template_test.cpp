/*
 * Checks that a template builds its whole object tree asleep and wakes it afterwards, and that the
 * registry files templates under paths. MakeRider supplies the tree for the placement and wake-up
 * tests: a root with a counter and a child with a Probe. The counter and the event list together
 * show when Awake ran.
 */
#include <stdexcept>

#include "tests/engine/scene/scene_fixture.h"

namespace engine {
namespace {

using testing_support::Events;
using testing_support::Probe;
using TemplateTest = testing_support::WorldTest;

// Sees, in its Awake, whether its sibling child was already built.
struct ChildCounter : Component {
  // Starts at -1 so that an Awake that never ran differs from one that saw no children.
  int childrenAtAwake = -1;
  void Awake() override { childrenAtAwake = transform().childCount(); }
};

// The builder keeps a reference to the list, so the list must outlive the template.
Template MakeRider(Events& events) {
  return Template("Rider", [&events](GameObject& root) {
    root.transform().SetLocalPosition({0, 1, 0});
    root.transform().SetLocalEulerAngles({0, 90, 0});
    // Added before the child, so an Awake run straight from AddComponent would count 0 children.
    root.AddComponent<ChildCounter>();
    auto& body = root.world().Create("Body", &root.transform());
    body.AddComponent<Probe>(events, "body");
  });
}

TEST_F(TemplateTest, BuildingUnderAParentKeepsTheTemplatesLocalPlacement) {
  auto& holder = world.Create("Holder");
  holder.transform().SetPosition({10, 0, 0});
  const Template rider = MakeRider(events);
  auto& built = rider.Instantiate(world, &holder.transform());
  EXPECT_EQ(built.name(), "Rider");
  EXPECT_EQ(built.transform().parent(), &holder.transform());
  EXPECT_TRUE(built.transform().localPosition() == Vector3(0, 1, 0));
  // The holder is neither turned nor scaled, so the positions add up: (10, 0, 0) + (0, 1, 0).
  EXPECT_TRUE(built.transform().position() == Vector3(10, 1, 0));
  EXPECT_TRUE(built.activeInHierarchy());
}

TEST_F(TemplateTest, AwakeRunsOnceTheWholeTreeExists) {
  const Template rider = MakeRider(events);
  auto& built = rider.Instantiate(world);
  EXPECT_EQ(built.GetComponent<ChildCounter>()->childrenAtAwake, 1);
  EXPECT_EQ(events, (Events{"body.Awake", "body.OnEnable"}));
  EXPECT_EQ(&built.scene(), world.scenes().activeScene());
  EXPECT_EQ(world.FindObjectsOfType<ChildCounter>().size(), 1u);
}

TEST_F(TemplateTest, BuilderThatDeactivatesTheRootMakesASleepingObject) {
  const Template hidden("Hidden", [&](GameObject& root) {
    root.AddComponent<Probe>(events, "hidden");
    root.SetActive(false);
  });
  auto& built = hidden.Instantiate(world);
  // The builder's own SetActive(false) outlasts Instantiate, so the probe's Awake waits for the
  // activation below.
  EXPECT_FALSE(built.activeSelf());
  EXPECT_TRUE(events.empty());
  built.SetActive(true);
  EXPECT_EQ(events, (Events{"hidden.Awake", "hidden.OnEnable"}));
}

TEST(TemplateRegistry, FindsByPathAndListsAFolderByName) {
  TemplateRegistry registry;
  registry.Register("UI/HomeWindow", Template("HomeWindow", [](GameObject&) {}));
  registry.Register("UI/GameWindow", Template("GameWindow", [](GameObject&) {}));
  registry.Register("UI/Widgets/Button", Template("Button", [](GameObject&) {}));
  registry.Register("Riders/Player", Template("Player", [](GameObject&) {}));
  EXPECT_EQ(registry.Find("UI/HomeWindow")->name(), "HomeWindow");
  EXPECT_EQ(registry.Find("UI/Missing"), nullptr);
  // Gives the folder's direct entries sorted by path: GameWindow comes first although it was
  // registered later, and UI/Widgets/Button lies a level deeper and is left out.
  EXPECT_EQ(registry.List("UI"), (std::vector<std::string>{"UI/GameWindow", "UI/HomeWindow"}));
  EXPECT_THROW(registry.Register("UI/HomeWindow", Template("Again", [](GameObject&) {})),
               std::invalid_argument);
}

}  // namespace
}  // namespace engine
