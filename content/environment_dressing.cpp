#include "content/environment_dressing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "content/materials.h"
#include "content/meshes.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/spline/path_polyline.h"
#include "engine/spline/road_frame.h"
#include "engine/spline/spline_path.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// One kind of dressing: its mesh (and the mesh on top of it, if any), their colours, the radius
// it covers seen from above at scale 1, its scale range, and how often it is picked.
struct DressingKind {
  std::string_view name;
  std::string_view mesh, topMesh;
  MaterialRef EnvironmentPaint::*material;
  MaterialRef EnvironmentPaint::*topMaterial;
  float radiusMetres;
  float smallest, largest;
  bool inSky;
  int weight;
};

constexpr DressingKind kTree{"Tree", Meshes::TreeTrunk, Meshes::TreeCrown, &EnvironmentPaint::trunk,
                             &EnvironmentPaint::foliage, 2.6f, 1.4f, 3, false, 3};
constexpr DressingKind kPine{"Pine", Meshes::TreeTrunk, Meshes::PineCrown, &EnvironmentPaint::trunk,
                             &EnvironmentPaint::foliage, 1.7f, 1.5f, 3.2f, false, 2};
constexpr DressingKind kRock{"Rock", Meshes::Rock, {}, &EnvironmentPaint::rock, nullptr, 1.8f, 1, 3.5f, false, 2};
constexpr DressingKind kHouse{"House", Meshes::Building, Meshes::BuildingRoof, &EnvironmentPaint::accent,
                              &EnvironmentPaint::rock, 3.6f, 1, 1.6f, false, 1};
constexpr DressingKind kCloud{"Cloud", Meshes::Cloud, {}, &EnvironmentPaint::cloud, nullptr, 6.8f, 1, 2, true, 1};
constexpr DressingKind kMesa{"Mesa", Meshes::Mesa, {}, &EnvironmentPaint::rock, nullptr, 1, 8, 22, false, 3};
constexpr DressingKind kCactus{"Cactus", Meshes::Cactus, {}, &EnvironmentPaint::accent, nullptr, 0.9f, 1, 2, false, 2};
constexpr DressingKind kSpire{"IceSpire", Meshes::IceSpire, {}, &EnvironmentPaint::rock, nullptr, 1.7f, 1.5f, 4, false, 3};
constexpr DressingKind kStone{"Stone", Meshes::Rock, {}, &EnvironmentPaint::accent, nullptr, 1.8f, 1, 3, false, 2};
constexpr DressingKind kDune{"Dune", Meshes::Dune, {}, &EnvironmentPaint::rock, nullptr, 1, 8, 20, false, 3};

struct EnvironmentKinds {
  std::string_view name;
  std::array<const DressingKind*, 5> kinds;  // null past the last
};

constexpr std::array<EnvironmentKinds, 4> kEnvironments{{
    {"Meadow", {&kTree, &kPine, &kRock, &kHouse, &kCloud}},
    {"Canyon", {&kMesa, &kRock, &kCactus, &kCloud, nullptr}},
    {"Glacier", {&kSpire, &kPine, &kStone, &kCloud, nullptr}},
    {"Dunes", {&kDune, &kCactus, &kTree, &kCloud, nullptr}},
}};

const EnvironmentKinds& KindsOf(std::string_view name) {
  for (const EnvironmentKinds& kinds : kEnvironments)
    if (kinds.name == name) return kinds;
  return kEnvironments[0];
}

constexpr float kClearanceMetres = 1.5f;  // between a road's edge (or a flight) and the dressing
constexpr float kRoadMetresPerItem = 5;   // how thickly the dressing stands along the roads
constexpr int kFewestItems = 16;
constexpr int kMostItems = 600;           // per environment, however long the roads
constexpr int kTriesPerItem = 4;          // places tried before an item is left out
constexpr float kFarthestMetres = 30;     // from a road's edge, sideways
constexpr std::size_t kSampleStride = 8;  // path vertices (a quarter metre apart) per checked span
constexpr float kSampleSlackMetres = 0.5f;  // what the spans may cut off a bend's outer edge

// A 64-bit mix (splitmix64): the same inputs give the same dressing on every machine.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

std::uint64_t HashOf(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

// Values in 0..1 drawn one after another from a seed.
class Draws {
 public:
  explicit Draws(std::uint64_t seed) : state(seed) {}
  float Next() {
    state = Mix(state);
    return static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
  }

 private:
  std::uint64_t state;
};

// The distance seen from above (x and z) from `p` to the segment a..b.
float FlatDistance(const Vector3& p, const Vector3& a, const Vector3& b) {
  const float abx = b.x - a.x, abz = b.z - a.z;
  const float lengthSquared = abx * abx + abz * abz;
  float t = lengthSquared > 0 ? ((p.x - a.x) * abx + (p.z - a.z) * abz) / lengthSquared : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  const float dx = p.x - (a.x + abx * t), dz = p.z - (a.z + abz * t);
  return std::sqrt(dx * dx + dz * dz);
}

const DressingKind& Pick(const EnvironmentKinds& kinds, float draw) {
  int total = 0;
  for (const DressingKind* kind : kinds.kinds)
    if (kind != nullptr) total += kind->weight;
  float left = draw * static_cast<float>(total);
  for (const DressingKind* kind : kinds.kinds)
    if (kind != nullptr && (left -= static_cast<float>(kind->weight)) < 0) return *kind;
  return *kinds.kinds[0];
}

// The roads seen from above, made once for the many checks of one dressing: spans of their paths
// (with the flights from each road's end to the next one's start), grouped by road with the
// group's bounds, so a check far from a road skips its spans.
class RoadClearance {
 public:
  RoadClearance(const levels::AreaData& area, const std::vector<const engine::SplinePath*>& roads) {
    const std::size_t count = std::min(roads.size(), area.roads.size());
    for (std::size_t r = 0; r < count; ++r) {
      if (roads[r] == nullptr || roads[r]->polyline().vertices().empty()) continue;
      const std::vector<Vector3>& line = roads[r]->polyline().vertices();
      Group group{line.front().x, line.front().x, line.front().z, line.front().z, 0, spans.size(), 0};
      const float reach = area.roads[r].width * 0.5f + kSampleSlackMetres;
      for (std::size_t i = 0; i < line.size(); i += kSampleStride)
        Add(group, line[i], line[std::min(i + kSampleStride, line.size() - 1)], reach);
      if (r + 1 < count && roads[r + 1] != nullptr && !roads[r + 1]->polyline().vertices().empty())
        Add(group, line.back(), roads[r + 1]->polyline().vertices().front(), area.roads[r + 1].width * 0.5f);
      group.end = spans.size();
      groups.push_back(group);
    }
  }

  // Whether a circle of `radius` round `point`, seen from above, keeps `clearance` off them all.
  bool Clear(const Vector3& point, float radius, float clearance) const {
    for (const Group& group : groups) {
      const float margin = group.widest + radius + clearance;
      if (point.x < group.minX - margin || point.x > group.maxX + margin || point.z < group.minZ - margin ||
          point.z > group.maxZ + margin)
        continue;
      for (std::size_t i = group.begin; i < group.end; ++i)
        if (FlatDistance(point, spans[i].a, spans[i].b) < spans[i].reach + radius + clearance) return false;
    }
    return true;
  }

 private:
  struct Span {
    Vector3 a, b;
    float reach;  // half the road's width, metres
  };
  struct Group {
    float minX, maxX, minZ, maxZ, widest;
    std::size_t begin, end;  // its spans
  };

  void Add(Group& group, const Vector3& a, const Vector3& b, float reach) {
    spans.push_back({a, b, reach});
    group.minX = std::min({group.minX, a.x, b.x});
    group.maxX = std::max({group.maxX, a.x, b.x});
    group.minZ = std::min({group.minZ, a.z, b.z});
    group.maxZ = std::max({group.maxZ, a.z, b.z});
    group.widest = std::max(group.widest, reach);
  }

  std::vector<Span> spans;
  std::vector<Group> groups;
};

void AddRenderer(GameObject& object, std::string_view mesh, const MaterialRef& material) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::string(mesh));
  renderer.SetMaterial(material);
}

}  // namespace

void DressEnvironment(GameObject& environment, std::string_view name, const levels::AreaData& area,
                      const std::vector<const engine::SplinePath*>& roads) {
  const auto bounds = levels::AbyssOf(area);
  if (!bounds || roads.empty()) return;
  const EnvironmentKinds& kinds = KindsOf(name);
  const EnvironmentPaint& paint = EnvironmentPaintOf(kinds.name);
  const Vector3 low = bounds->center - bounds->size * 0.5f;
  const Vector3 high = bounds->center + bounds->size * 0.5f;
  const float floor = high.y;

  GameObject& ground = environment.world().Create("Ground", &environment.transform());
  ground.transform().SetPosition({bounds->center.x, floor, bounds->center.z});
  ground.transform().SetLocalScale({bounds->size.x, 1, bounds->size.z});
  AddRenderer(ground, Meshes::Ground, paint.ground);

  float roadMetres = 0, top = floor;
  for (const engine::SplinePath* road : roads)
    if (road != nullptr) {
      roadMetres += road->length();
      for (const Vector3& point : road->polyline().vertices()) top = std::max(top, point.y);
    }
  const int items = std::clamp(static_cast<int>(roadMetres / kRoadMetresPerItem), kFewestItems, kMostItems);
  const RoadClearance clearance(area, roads);
  const std::uint64_t seed = HashOf(area.areaId) ^ Mix(HashOf(kinds.name));
  int made = 0;
  for (int item = 0; item < items; ++item) {
    Draws draws(seed ^ Mix(static_cast<std::uint64_t>(item)));
    const DressingKind& kind = Pick(kinds, draws.Next());
    const float scale = kind.smallest + (kind.largest - kind.smallest) * draws.Next();
    const float radius = kind.radiusMetres * scale;
    for (int attempt = 0; attempt < kTriesPerItem; ++attempt) {
      const std::size_t r = std::min(static_cast<std::size_t>(draws.Next() * static_cast<float>(roads.size())), roads.size() - 1);
      if (roads[r] == nullptr || r >= area.roads.size()) continue;
      const engine::PathPolyline& road = roads[r]->polyline();
      const float along = draws.Next() * road.length();
      const float side = draws.Next() < 0.5f ? -1.0f : 1.0f;
      const float across = area.roads[r].width * 0.5f + kClearanceMetres + radius + draws.Next() * kFarthestMetres;
      Vector3 at = road.PointAtDistance(along) + engine::RoadNormal(road.TangentAtDistance(along)) * (side * across);
      at.y = kind.inSky ? top + 12 + draws.Next() * 15 : floor;
      const bool inside = at.x - radius >= low.x && at.x + radius <= high.x && at.z - radius >= low.z && at.z + radius <= high.z;
      if (!inside || !clearance.Clear(at, radius, kClearanceMetres)) continue;
      GameObject& object = environment.world().Create(fmt::format("{}_{}", kind.name, ++made), &environment.transform());
      object.transform().SetPosition(at);
      object.transform().SetRotation(engine::Quaternion::Euler(0, draws.Next() * 360, 0));
      object.transform().SetLocalScale(Vector3::One() * scale);
      AddRenderer(object, kind.mesh, paint.*kind.material);
      if (!kind.topMesh.empty())
        AddRenderer(environment.world().Create("Top", &object.transform()), kind.topMesh, paint.*kind.topMaterial);
      break;
    }
  }
}

}  // namespace content
