/*
 * Checks an area against the rules a race needs and returns a sentence for each breach found; an
 * empty list means it passed. The constructor builds each road into a polyline, and the checks of
 * roads, placements and flights all measure on these paths. Breaches gather in one shared list and
 * checking goes on, so a single run can report several. Each road but the last also gets a
 * simulated flight from its end to the next road.
 */
#include "levels/area_rules.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/core.h>

#include "engine/spline/path_polyline.h"
#include "engine/spline/road_frame.h"
#include "engine/spline/spline_path.h"
#include "levels/area_placement.h"

namespace levels {
namespace {

constexpr float kShortest = 8;        // metres: shorter roads and gaps fight the 0.5 s state lock
constexpr float kShallowest = 1;      // metres: a trigger a boosted rider cannot step across
constexpr float kLandingPast = 3;     // metres past the next road's start
constexpr float kClearance = 2;       // metres
constexpr float kLongestFlight = 10;  // seconds: a flight not caught by then is not caught
constexpr float kSlack = 0.01f;       // metres: rounding of hand-written numbers

engine::PathPolyline PathOf(const RoadData& road) {
  std::vector<engine::Vector3> points;
  // Drops repeats that follow each other, since a stretch of no length has no direction: A, A, B
  // becomes A, B, while A, B, A stays.
  for (const auto& point : road.points)
    if (points.empty() || points.back() != point) points.push_back(point);
  return engine::PathPolyline::FromCurve(points, engine::SplinePath::kDefaultVertexSpacing);
}

// Where `point` stands over `path` of `width`: its distance along, and its height above the
// surface; nothing when it is beside the road or beyond an end.
struct Over {
  float distance;
  // Negative when the point is below the surface.
  float height;
};
std::optional<Over> OverRoad(const engine::PathPolyline& path, float width, const engine::Vector3& point) {
  const float distance = path.ClosestDistance(point);
  // The closest distance stops at the path's ends, so a point before the start gives 0 and one
  // past the end gives the length; both count as not over the road.
  if (distance <= 0 || distance >= path.length()) return std::nullopt;
  const Placement surface = PlaceOnPath(path, distance, 0);
  const engine::Vector3 normal = engine::RoadNormal(path.TangentAtDistance(distance));
  const engine::Vector3 away = point - surface.position;
  const float across = engine::Vector3::Dot(away, normal);
  if (std::abs(across) > width / 2) return std::nullopt;
  // Takes off the height the surface itself gains sideways: 3 up from the centre line, 2 across
  // and a normal.y of 0.1 leave 3 - 0.2 = 2.8.
  return Over{distance, away.y - normal.y * across};
}

// Meant for a single Check, as `broken` is never cleared. It keeps a reference to the area, which
// must outlive it.
class AreaRules {
 public:
  AreaRules(const AreaData& area, int charactersAmount) : area(area), charactersAmount(charactersAmount) {
    // paths[i] belongs to area.roads[i]; the checks use one index for both.
    for (const auto& road : area.roads) paths.push_back(PathOf(road));
  }

  std::vector<std::string> Check() {
    CheckPresence();
    CheckRoads();
    for (std::size_t i = 0; i < area.objects.size(); ++i) CheckObject(i);
    // Spawners are checked as points, with no width or depth, so only their own position has to be
    // on the road.
    if (area.playerSpawner) CheckOnRoad("playerSpawner", *area.playerSpawner, 0, 0);
    for (std::size_t i = 0; i < area.botSpawners.size(); ++i)
      CheckOnRoad(fmt::format("botSpawners[{0}]", i), area.botSpawners[i].at, 0, 0);
    // Skips the check across the road, since the lights may stand beside it.
    if (area.trafficLights) CheckAlongRoad("trafficLights", area.trafficLights->at, 0);
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an area
    // without roads.
    for (std::size_t i = 0; i + 1 < paths.size(); ++i) CheckFlight(i);
    return broken;
  }

 private:
  void Break(std::string text) { broken.push_back(std::move(text)); }

  void CheckPresence() {
    // One character is the player: 4 characters need 3 bots, with ids 0 to 2. The lower limit
    // keeps an amount of 0 from giving -1.
    const int bots = std::max(charactersAmount - 1, 0);
    if (static_cast<int>(area.botSpawners.size()) < bots)
      Break(fmt::format("has {0} bot spawners, fewer than the {1} its levels need", area.botSpawners.size(), bots));
    // The race uses the first spawners, one a bot, each taking the roster's bot at its botId.
    for (int i = 0; i < std::min(bots, static_cast<int>(area.botSpawners.size())); ++i)
      if (area.botSpawners[i].botId >= bots)
        Break(fmt::format("botSpawners[{0}] takes bot {1}, but its levels have bots 0 to {2}", i,
                          area.botSpawners[i].botId, bots - 1));
    if (!area.playerSpawner) Break("has no player spawner");
    if (!area.trafficLights) Break("has no traffic lights");
    if (!area.startCamera) Break("has no start camera");
    if (area.environments.empty()) Break("has no environment");
    if (!area.abyss) Break("has no abyss under its roads");
    if (area.roads.empty()) {
      Break("has no roads");
      // The finish rule below reads roads.back(), which needs at least one road.
      return;
    }
    const int last = static_cast<int>(area.roads.size()) - 1;
    const auto spansLast = [&](const AreaObjectData& object) {
      return object.kind == AreaObjectKind::Finish && object.at.road == last && std::abs(object.at.offset) <= kSlack &&
             object.width >= area.roads.back().width - kSlack;
    };
    if (std::none_of(area.objects.begin(), area.objects.end(), spansLast))
      Break(fmt::format("has no finish across the whole width of its last road roads[{0}]", last));
  }

  void CheckRoads() {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (paths[i].length() <= kShortest)
        Break(fmt::format("roads[{0}] is {1:.2f} long, not more than {2}", i, paths[i].length(), kShortest));
      if (i + 1 == paths.size()) continue;
      engine::Vector3 gap = paths[i + 1].PointAtDistance(0) - paths[i].PointAtDistance(paths[i].length());
      // Only the horizontal gap counts: from [3, -1, 80] to [3, -5, 95] it is 15, whatever the
      // drop of 4.
      gap.y = 0;
      if (gap.Magnitude() <= kShortest)
        Break(fmt::format("the gap after roads[{0}] is {1:.2f} long, not more than {2}", i, gap.Magnitude(), kShortest));
    }
  }

  void CheckObject(std::size_t index) {
    const AreaObjectData& object = area.objects[index];
    const std::string name = fmt::format("objects[{0}] ({1})", index, NameOf(object.kind));
    if (object.depth < kShallowest)
      Break(fmt::format("{0} is {1} deep, less than {2}", name, object.depth, kShallowest));
    CheckOnRoad(name, object.at, object.width, object.depth);
  }

  void CheckOnRoad(const std::string& name, const RoadPlacement& at, float width, float depth) {
    // Guards the roads lookup below, and returning here reports a missing road once instead of
    // again from CheckAlongRoad.
    if (!HasRoad(name, at)) return;
    const float halfRoad = area.roads[at.road].width / 2;
    // Both edges are covered by taking the offset without its sign: offset -1.5 and width 3 reach
    // 1.5 + 1.5 = 3, within the half width 4 of a road 8 wide.
    if (std::abs(at.offset) + width / 2 > halfRoad + kSlack)
      Break(fmt::format("{0} sticks out of roads[{1}]: offset {2} ± {3} beyond its half width {4}", name, at.road,
                        at.offset, width / 2, halfRoad));
    CheckAlongRoad(name, at, depth);
  }

  // Areas read from files name only roads they have; one built in code may not.
  bool HasRoad(const std::string& name, const RoadPlacement& at) {
    if (at.road >= 0 && at.road < static_cast<int>(paths.size())) return true;
    Break(fmt::format("{0} stands on roads[{1}], which the area lacks", name, at.road));
    return false;
  }

  void CheckAlongRoad(const std::string& name, const RoadPlacement& at, float depth) {
    if (!HasRoad(name, at)) return;
    const float length = paths[at.road].length();
    // The placement is the middle of the depth: distance 50 and depth 2 take up 49 to 51, so the
    // road must be about 51 long or more.
    if (at.distance - depth / 2 < -kSlack || at.distance + depth / 2 > length + kSlack)
      Break(fmt::format("{0} lies beyond roads[{1}]: distance {2} ± {3} outside its length {4:.2f}", name, at.road,
                        at.distance, depth / 2, length));
  }

  // Flies a rider off the end of road `from` towards the next one, a physics step at a time.
  void CheckFlight(std::size_t from) {
    const std::size_t to = from + 1;
    const engine::PathPolyline& path = paths[from];
    engine::Vector3 heading = path.TangentAtDistance(path.length());
    // The flight keeps its full horizontal speed whatever the slope at the road's end; height
    // changes only through `fall`.
    heading.y = 0;
    if (heading.Magnitude() < 1e-3f) {
      Break(fmt::format("roads[{0}] ends straight down: a rider cannot fly on from it", from));
      return;
    }
    heading = heading.Normalized();
    engine::Vector3 rider = path.PointAtDistance(path.length());
    float fall = 0;  // metres per second, downwards
    bool overNext = false;
    for (float time = 0; time < kLongestFlight; time += RiderFlight::kStep) {
      // The fall speed grows before the rider moves, so the first step already drops, and it stops
      // growing at kFastestFall.
      fall = std::min(fall + RiderFlight::kFall * RiderFlight::kStep, RiderFlight::kFastestFall);
      rider += heading * (RiderFlight::kSpeed * RiderFlight::kStep);
      rider.y -= fall * RiderFlight::kStep;
      // Other roads are tested before the landing, so coming too close to one is reported even in
      // the step that would reach the next road. Passing above or below counts alike.
      for (std::size_t other = 0; other < paths.size(); ++other) {
        if (other == from || other == to) continue;
        const auto over = OverRoad(paths[other], area.roads[other].width, rider);
        if (over && std::abs(over->height) < kClearance) {
          Break(fmt::format("the flight from roads[{0}] comes within {1:.2f} of roads[{2}], less than {3}", from,
                            std::abs(over->height), other, kClearance));
          return;
        }
      }
      const auto over = OverRoad(paths[to], area.roads[to].width, rider);
      if (!over) continue;
      // Tested only in the first step over the next road: there the rider must be high enough
      // above its beginning. Coming in from the side further along is exempt.
      if (!overNext && over->distance < kLandingPast && over->height < kClearance) {
        Break(fmt::format("the flight from roads[{0}] clears the start of roads[{1}] by {2:.2f}, less than {3}", from,
                          to, over->height, kClearance));
        return;
      }
      overNext = true;
      // Still too high to be caught, so the flight goes on. The first step at or below this height
      // ends it, as a landing or as a breach.
      if (over->height > RiderFlight::kCatchHeight) continue;
      if (over->height < 0)
        Break(fmt::format("the flight from roads[{0}] passes under roads[{1}] without being caught", from, to));
      else if (over->distance < kLandingPast)
        Break(fmt::format("the flight from roads[{0}] lands {1:.2f} past the start of roads[{2}], less than {3}", from,
                          over->distance, to, kLandingPast));
      return;
    }
    // Reached when the time runs out, including when the rider has flown past the next road
    // without being caught.
    Break(fmt::format("the flight from roads[{0}] never comes down on roads[{1}]", from, to));
  }

  const AreaData& area;
  int charactersAmount;
  std::vector<engine::PathPolyline> paths;
  std::vector<std::string> broken;
};

}  // namespace

std::vector<std::string> BrokenAreaRules(const AreaData& area, int charactersAmount) {
  return AreaRules(area, charactersAmount).Check();
}

}  // namespace levels
