#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/clock.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "engine/spline/spline_path.h"
#include "levels/area_road.h"
#include "levels/area_template_loader.h"

namespace levels {
namespace {

// What riders do with the default physical properties: speed on roads, the fall in flight, the
// state-change lock.
constexpr float kRideSpeed = 15;  // metres per second
constexpr float kFallPerSquareSecond = 3;  // metres fallen after t seconds: 3·t²
constexpr float kShortest = 8;  // metres: shorter roads and flights fight the 0.5 s lock
constexpr float kSidewaysRoom = 2;  // metres a rider may drift off the flight line and still land
constexpr float kBotRoadWidth = 6;  // metres: five lanes a metre apart with room at the edges

// A flight from the end of one road, straight on, towards the start of the next; metres.
struct Flight {
  float gap;  // along the take-off heading, horizontally
  float sideways;  // of the next road's start off the flight line
  float drop;  // from the take-off down to the next road's start
  float landing;  // where a rider falling that far comes down, from the take-off

  Flight(const engine::SplinePath& from, const engine::SplinePath& to) {
    const engine::Vector3 toStart = to.PointAt(0) - from.PointAt(1);
    engine::Vector3 heading = from.DirectionAt(1);
    heading.y = 0;
    heading = heading.Normalized();
    gap = toStart.x * heading.x + toStart.z * heading.z;
    sideways = std::abs(toStart.x * heading.z - toStart.z * heading.x);
    drop = -toStart.y;
    landing = kRideSpeed * std::sqrt(drop / kFallPerSquareSecond);
  }
};

// One shipped area as a rider meets it: its roads' paths and widths, and the flights between them.
struct Ride {
  std::string areaId;
  std::vector<const engine::SplinePath*> paths;
  std::vector<float> widths;
  float length = 0;  // metres along the roads and over the flights
  int flights = 0;
  std::vector<AreaObjectData> objects;
};

class ShippedAreasTest : public ::testing::Test {
 protected:
  ShippedAreasTest() {
    for (const auto& area : AreaTemplateLoader(resources).LoadAll()) {
      Ride ride;
      ride.areaId = area->AreaId();
      ride.objects = area->data().objects;
      engine::GameObject& root = area->Instantiate(world, nullptr);
      for (auto* road : root.GetComponentsInChildren<AreaRoad>()) {
        ride.paths.push_back(road->GetComponent<engine::SplinePath>());
        ride.widths.push_back(road->width());
        ride.length += ride.paths.back()->length();
      }
      for (std::size_t i = 0; i + 1 < ride.paths.size(); ++i) {
        ride.length += Flight(*ride.paths[i], *ride.paths[i + 1]).gap;
        ++ride.flights;
      }
      rides.push_back(std::move(ride));
    }
    // In level order: Area_2 before Area_10.
    const auto number = [](const Ride& ride) { return std::stoi(ride.areaId.substr(ride.areaId.find('_') + 1)); };
    std::sort(rides.begin(), rides.end(), [&](const Ride& a, const Ride& b) { return number(a) < number(b); });
  }

  engine::Resources resources{std::string(VQ_SOURCE_ROOT) + "/resources"};
  engine::ManualClock clock;
  engine::World world{clock};
  engine::Scene& scene = world.scenes().CreateScene("Game");
  std::vector<Ride> rides;
};

TEST_F(ShippedAreasTest, EveryFlightIsCatchableAndEveryRaceTakesTwentyToFortyFiveSeconds) {
  ASSERT_EQ(rides.size(), 12u);
  for (const auto& ride : rides) {
    SCOPED_TRACE(ride.areaId);
    ASSERT_FALSE(ride.paths.empty());
    for (std::size_t i = 0; i < ride.paths.size(); ++i) {
      SCOPED_TRACE("road " + std::to_string(i + 1));
      EXPECT_GE(ride.widths[i], kBotRoadWidth);
      EXPECT_GE(ride.paths[i]->length(), kShortest);
      if (i + 1 == ride.paths.size()) break;

      // A rider leaves the road's end straight on and must come down on the next road.
      const Flight flight(*ride.paths[i], *ride.paths[i + 1]);
      EXPECT_GE(flight.gap, kShortest);
      EXPECT_GE(flight.drop, kFallPerSquareSecond * std::pow(flight.gap / kRideSpeed, 2.0f)) << "starts above the arc";
      EXPECT_LE(flight.sideways, ride.widths[i + 1] / 2 - kSidewaysRoom);
      EXPECT_GE(ride.paths[i + 1]->length() - (flight.landing - flight.gap), kShortest) << "lands near the end";
    }
    EXPECT_GE(ride.length / kRideSpeed, 20);
    EXPECT_LE(ride.length / kRideSpeed, 45);
  }
}

TEST_F(ShippedAreasTest, TutorialsTeachSteeringThenOneFlightAndMainAreasGrowHarder) {
  ASSERT_EQ(rides.size(), 12u);
  const auto narrowest = [](const Ride& ride) { return *std::min_element(ride.widths.begin(), ride.widths.end()); };
  EXPECT_EQ(rides[0].areaId, "Area_1");
  EXPECT_EQ(rides[0].flights, 0);
  EXPECT_EQ(rides[1].areaId, "Area_2");
  EXPECT_EQ(rides[1].flights, 1);
  for (std::size_t i = 3; i < rides.size(); ++i) {
    SCOPED_TRACE(rides[i].areaId);
    EXPECT_EQ(rides[i].areaId, "Area_" + std::to_string(i + 1));
    EXPECT_GE(rides[i].flights, rides[i - 1].flights);
    EXPECT_GT(rides[i].length, rides[i - 1].length);
    EXPECT_LE(narrowest(rides[i]), narrowest(rides[i - 1]));
  }
  EXPECT_GT(rides.back().flights, rides[2].flights);
}

TEST_F(ShippedAreasTest, EveryKindOfObjectPlaysInThreeLevelsAndLaterLevelsAreBusier) {
  ASSERT_EQ(rides.size(), 12u);
  const auto count = [](const Ride& ride, AreaObjectKind kind) {
    return std::count_if(ride.objects.begin(), ride.objects.end(), [&](const auto& object) { return object.kind == kind; });
  };
  for (const auto kind : {AreaObjectKind::SpeedBooster, AreaObjectKind::Fan, AreaObjectKind::FailingObstacle,
                          AreaObjectKind::TrickZone, AreaObjectKind::Boxes, AreaObjectKind::Finish}) {
    SCOPED_TRACE(std::string(NameOf(kind)));
    EXPECT_GE(std::count_if(rides.begin(), rides.end(), [&](const Ride& ride) { return count(ride, kind) > 0; }), 3);
  }
  // The tutorials teach one thing: obstacles to steer round, then a flight with nothing in the way.
  EXPECT_EQ(count(rides[0], AreaObjectKind::FailingObstacle) + 1, static_cast<long>(rides[0].objects.size()));
  EXPECT_EQ(rides[1].objects.size(), 1u);  // the finish
  for (std::size_t i = 3; i < rides.size(); ++i) {
    SCOPED_TRACE(rides[i].areaId);
    EXPECT_GE(rides[i].objects.size(), rides[i - 1].objects.size());
  }
  EXPECT_GT(rides.back().objects.size(), 2 * rides[2].objects.size());
}

}  // namespace
}  // namespace levels
