/*
 * Tests the start lights, which swap each lamp's material for a lit one in turn and then call a
 * callback. MakeLights builds the object and runs the frame in which the component collects its
 * lamps; after that a test calls CountDown and steps the manual clock. The course is a pause of
 * 0.3 s followed by 0.7 s for each lamp. Shown reads the lamps' material names and `ends` counts
 * the callbacks. The later tests destroy lamps or the whole object along the way, or let the
 * callback throw.
 */
#include "race/clock/traffic_lights_count_down.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "tests/race/clock/count_downs_fixture.h"

namespace race {
namespace {

std::shared_ptr<engine::Material> MaterialNamed(const std::string& name) {
  auto material = std::make_shared<engine::Material>();
  material->name = name;
  return material;
}

// The lights of a level as an area lays them out: the housing's renderer on the lights' object,
// then one lamp per child, all sharing the dark material; the lit materials listed by the area.
class TrafficLightsTest : public testing::CountDownsTest {
 protected:
  TrafficLightsCountDown& MakeLights(const std::vector<std::string>& lamps, bool withHousing = true) {
    engine::GameObject& object = world.Create("TrafficLights");
    if (withHousing) object.AddComponent<engine::MeshRenderer>().SetMaterial(MaterialNamed("Housing"));
    for (const std::string& lamp : lamps) {
      auto& renderer = world.Create(lamp, &object.transform()).AddComponent<engine::MeshRenderer>();
      // The lamps share one material, so the mesh name is what tells them apart in the tests.
      renderer.SetMesh(lamp);
      renderer.SetMaterial(dark);
    }
    auto& lights = object.AddComponent<TrafficLightsCountDown>();
    // The lit materials must be listed before the frame below, because on starting the component
    // appends the lamps' own copies behind them.
    for (const std::string& lamp : lamps) lights.materials.push_back(MaterialNamed("Lit " + lamp));
    Pass(0.1);  // it starts
    return lights;
  }

  // The names of the lamps' materials, in `lights` order.
  static std::vector<std::string> Shown(const TrafficLightsCountDown& lights) {
    // Each lamp is dereferenced, so this is only for lights whose lamps all still exist.
    std::vector<std::string> names;
    for (const auto& light : lights.lights) names.push_back(light->material()->name);
    return names;
  }

  std::function<void()> CountEnds() {
    return [this] { ++ends; };
  }

  std::shared_ptr<engine::Material> dark = MaterialNamed("Dark");
  int ends = 0;
};

TEST_F(TrafficLightsTest, TheLampsAreTheRenderersBelowTheHousingInReverseOrderEachWithItsOwnCopy) {
  TrafficLightsCountDown& lights = MakeLights({"Top", "Middle", "Bottom"});

  ASSERT_EQ(lights.lights.size(), 3u);
  EXPECT_EQ(lights.lights[0]->mesh(), "Bottom");
  EXPECT_EQ(lights.lights[1]->mesh(), "Middle");
  EXPECT_EQ(lights.lights[2]->mesh(), "Top");
  EXPECT_EQ(Shown(lights), (std::vector<std::string>{"Dark", "Dark", "Dark"}));
  // The lit materials first, then each lamp's copy, which it now shows instead of the shared one.
  ASSERT_EQ(lights.materials.size(), 6u);
  // With three lit materials at 0 to 2, lamp i shows the copy at 3 + i: the very object in the
  // list, not another copy of it.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(lights.lights[i]->material(), lights.materials[3 + i]);
    EXPECT_NE(lights.lights[i]->material(), dark);
  }
  // Recolouring one lamp's copy must change neither the shared dark material nor the next lamp.
  lights.lights[0]->material()->color = engine::Color::Red();
  EXPECT_EQ(dark->color, engine::Color::White());
  EXPECT_EQ(lights.lights[1]->material()->color, engine::Color::White());
}

TEST_F(TrafficLightsTest, EachLampLightsInTurnAndTheEndComesAtTwoPointFourSeconds) {
  TrafficLightsCountDown& lights = MakeLights({"Top", "Middle", "Bottom"});
  lights.CountDown(CountEnds());

  struct Moment {
    double at;  // seconds since CountDown
    std::vector<std::string> shown;
    int ends;
  };
  // Lamps light at 0.3, 1.0 and 1.7 s, and the end follows at 0.3 + 3 * 0.7 = 2.4 s. Material i
  // goes to `lights[i]`, and `lights` runs in reverse child order, so the lamp named Bottom is the
  // first to light and shows "Lit Top".
  const std::vector<Moment> moments = {
      {0.29, {"Dark", "Dark", "Dark"}, 0},
      {0.30, {"Lit Top", "Dark", "Dark"}, 0},
      {0.99, {"Lit Top", "Dark", "Dark"}, 0},
      {1.00, {"Lit Top", "Lit Middle", "Dark"}, 0},
      {1.70, {"Lit Top", "Lit Middle", "Lit Bottom"}, 0},
      {2.39, {"Lit Top", "Lit Middle", "Lit Bottom"}, 0},
      {2.40, {"Lit Top", "Lit Middle", "Lit Bottom"}, 1},
      {5.00, {"Lit Top", "Lit Middle", "Lit Bottom"}, 1},
  };
  double now = 0;
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.at);
    Pass(moment.at - now);
    now = moment.at;
    EXPECT_EQ(Shown(lights), moment.shown);
    EXPECT_EQ(ends, moment.ends);
  }
}

TEST_F(TrafficLightsTest, WithoutLampsTheCountDownEndsAfterItsFirstPause) {
  // The housing alone is no lamp; neither is a lights object with no renderer at all.
  for (const bool withHousing : {true, false}) {
    SCOPED_TRACE(withHousing);
    // Both rounds share the fixture, so the count starts afresh.
    ends = 0;
    TrafficLightsCountDown& lights = MakeLights({}, withHousing);
    EXPECT_TRUE(lights.lights.empty());
    lights.CountDown(CountEnds());
    Pass(0.29);
    EXPECT_EQ(ends, 0);
    Pass(0.01);
    EXPECT_EQ(ends, 1);
  }
}

TEST_F(TrafficLightsTest, DestroyedMidCountNothingRunsOn) {
  TrafficLightsCountDown& lights = MakeLights({"Top", "Middle", "Bottom"});
  // The reference `lights` is of no use once its object is destroyed, so the lamp is held by a
  // Ref, which turns false when its target goes. At 1.2 s the third lamp is still dark, with its
  // change and the end yet to come.
  engine::Ref<engine::MeshRenderer> lastLamp = lights.lights[2];
  lights.CountDown(CountEnds());
  Pass(1.2);
  world.Destroy(lights.gameObject());
  Pass(3.0);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(lastLamp);
}

TEST_F(TrafficLightsTest, AnEndThatDestroysTheLightsAtOnceIsSafe) {
  TrafficLightsCountDown& lights = MakeLights({"Top"});
  // The callback destroys the component that is calling it, so nothing after the call may use the
  // component's members. With one lamp this happens at 0.3 + 0.7 = 1.0 s.
  lights.CountDown([this, &lights] {
    ++ends;
    world.DestroyImmediate(lights.gameObject());
  });
  Pass(2.0);
  EXPECT_EQ(ends, 1);
}

TEST_F(TrafficLightsTest, ALampGoneKeepsItsBeat) {
  TrafficLightsCountDown& lights = MakeLights({"Top", "Middle", "Bottom"});
  // The middle lamp has nothing left to light, but its 0.7 s still pass; without them the end
  // would come at 1.7 s.
  world.Destroy(lights.lights[1]->gameObject());
  lights.CountDown(CountEnds());
  Pass(2.39);
  EXPECT_EQ(ends, 0);
  Pass(0.01);
  EXPECT_EQ(ends, 1);
}

TEST_F(TrafficLightsTest, AThrowingEndIsLoggedByTheTaskMachinery) {
  engine::ScopedLogCapture log;
  TrafficLightsCountDown& lights = MakeLights({"Top"});
  lights.CountDown([] { throw std::runtime_error("the lights broke"); });
  // The one-lamp countdown throws at 1.0 s, and the exception must not escape from the frame that
  // runs it.
  Pass(1.2);
  bool logged = false;
  for (const auto& entry : log->Entries()) logged = logged || entry.text.find("the lights broke") != std::string::npos;
  EXPECT_TRUE(logged);
  // The component lives on and counts down again.
  lights.CountDown(CountEnds());
  Pass(1.0);
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace race
