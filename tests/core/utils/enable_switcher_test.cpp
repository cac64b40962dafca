/*
 * Tests a button component that shows or hides a group of objects and stores the outcome as text,
 * and a component that writes the version on a label. The switcher tests share a small world whose
 * context provides the preferences: a switcher is put on a button and ticked once so that it
 * starts, then the button is pressed and the objects are compared with the stored text. The
 * version tests build a world of their own without a context and need no tick.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/di/context.h"
#include "core/utils/enable_switcher.h"
#include "core/utils/version_indicator.h"
#include "engine/log/capture.h"
#include "engine/loop/clock.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/engine/platform/temp_folder.h"

namespace core {
namespace {

class EnableSwitcherTest : public ::testing::Test {
 protected:
  EnableSwitcherTest() {
    // The preferences are bound before the context is attached to the world, so they are there for
    // whatever is added to it later.
    context.injectionBinder().Bind<engine::Preferences>().ToValue(preferences);
    context.AttachTo(world);
  }

  EnableSwitcher& MakeSwitcher(bool onlyInDebug = false) {
    auto& button = world.Create("DebugButton");
    button.AddComponent<engine::ui::Button>();
    auto& switcher = button.AddComponent<EnableSwitcher>();
    // Setting the fields after AddComponent is still in time, because the switcher starts with the
    // tick below. The id becomes the end of the stored key: Overlay gives SwitcherOverlay.
    switcher.id = "Overlay";
    switcher.onlyInDebug = onlyInDebug;
    switcher.listToSwitch = {first, second};
    world.loop().Tick();  // starts it
    return switcher;
  }
  engine::ui::Button& ButtonOf(EnableSwitcher& switcher) { return *switcher.GetComponent<engine::ui::Button>(); }

  // Members are built from top to bottom: the preferences need the folder, the world needs the
  // clock, and the two objects are created once the scene exists. They go in reverse, so the
  // context ends before the world it is attached to.
  engine::testing::TempFolder temp;
  engine::Preferences preferences{temp / "prefs.json"};
  engine::ManualClock clock;
  engine::World world{clock};
  di::Context context;
  engine::Scene& scene = world.scenes().CreateScene("Test");
  engine::GameObject& first = world.Create("Panel");
  engine::GameObject& second = world.Create("Stats");
};

TEST_F(EnableSwitcherTest, EachClickTurnsTheGroupToTheOppositeOfTheFirstAndStoresIt) {
  EnableSwitcher& switcher = MakeSwitcher();
  ButtonOf(switcher).Press();
  EXPECT_FALSE(first.activeSelf());
  EXPECT_FALSE(second.activeSelf());
  EXPECT_EQ(preferences.GetString("SwitcherOverlay"), "False");
  ButtonOf(switcher).Press();
  EXPECT_TRUE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());
  EXPECT_EQ(preferences.GetString("SwitcherOverlay"), "True");
  // The group follows the first object, whatever the others were.
  second.SetActive(false);
  // The first is on and the second off here. Flipping each by itself would swap them; taking the
  // opposite of the first hides both.
  ButtonOf(switcher).Press();
  EXPECT_FALSE(first.activeSelf());
  EXPECT_FALSE(second.activeSelf());
}

TEST_F(EnableSwitcherTest, OnlyInDebugHidesTheGroupAndItselfAsItStarts) {
  EnableSwitcher& switcher = MakeSwitcher(true);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_FALSE(second.activeSelf());
  EXPECT_FALSE(switcher.gameObject().activeSelf());
  // The hiding done at the start is stored just as that of a click would be.
  EXPECT_EQ(preferences.GetString("SwitcherOverlay"), "False");
}

TEST_F(EnableSwitcherTest, ObjectsGoneFromTheGroupAreSkipped) {
  EnableSwitcher& switcher = MakeSwitcher();
  world.DestroyImmediate(first);
  ButtonOf(switcher).Press();  // the first is gone: counts as hidden, so the rest is shown
  EXPECT_TRUE(second.activeSelf());
  EXPECT_EQ(preferences.GetString("SwitcherOverlay"), "True");
}

TEST_F(EnableSwitcherTest, AClickAfterTheSwitcherIsGoneChangesNothing) {
  EnableSwitcher& switcher = MakeSwitcher();
  // The button is fetched first, since ButtonOf goes through the switcher that the next line
  // destroys; the button itself stays in the world.
  auto& button = ButtonOf(switcher);
  world.DestroyImmediate(switcher);
  button.Press();
  EXPECT_TRUE(first.activeSelf());
  // No key at all also shows that a plain start, without onlyInDebug, stores nothing.
  EXPECT_FALSE(preferences.HasKey("SwitcherOverlay"));
}

TEST(VersionIndicator, ShowsThePrefixAndTheVersionOnItsLabel) {
  engine::ManualClock clock;
  engine::World world{clock};
  world.scenes().CreateScene("Test");
  auto& object = world.Create("Version");
  // Kept inactive until the label and the prefix are in place, since the component does its work
  // as soon as it is awake on an active object.
  object.SetActive(false);
  auto& label = object.AddComponent<engine::ui::Text>();
  object.AddComponent<VersionIndicator>().prefix = "build ";
  object.SetActive(true);
  EXPECT_EQ(label.text(), "build " + std::string(engine::Platform::Version()));
  EXPECT_FALSE(engine::Platform::Version().empty());
}

TEST(VersionIndicator, WithoutALabelItWarnsOnce) {
  engine::ScopedLogCapture log;
  engine::ManualClock clock;
  engine::World world{clock};
  world.scenes().CreateScene("Test");
  world.Create("Version").AddComponent<VersionIndicator>();
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace core
