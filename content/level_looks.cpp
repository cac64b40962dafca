#include "content/level_looks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "content/materials.h"
#include "content/meshes.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/mesh_builder.h"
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

constexpr float kDashMetres = 3;        // each edge dash, and the gap after it
constexpr float kDashPieceMetres = 1;   // the longest straight piece of a dash on a bend, so it follows it
constexpr float kDashBendMetres = 0.01f;  // how far a dash's middle may stray from one straight piece
constexpr float kStripeInsetMetres = 0.12f;  // from the road's edge to the stripe's outer side
constexpr float kStripeWidthMetres = 0.3f;
constexpr float kStripeLiftMetres = 0.03f;   // over the surface: above the collider's tolerance

GameObject& Child(GameObject& parent, std::string name) { return parent.world().Create(std::move(name), &parent.transform()); }

engine::MeshRenderer& Renderer(GameObject& object, std::string_view mesh, const MaterialRef& material) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::string(mesh));
  renderer.SetMaterial(material);
  return renderer;
}

// Dashes along both edges of `path`, in the frame of the path's object.
engine::MeshData EdgeStripes(const engine::SplinePath& path, float width, float surface) {
  const float outer = width * 0.5f - kStripeInsetMetres;
  const float inner = std::max(outer - kStripeWidthMetres, 0.0f);
  if (outer <= inner) return {};  // a road too narrow for stripes
  const engine::Matrix4x4 toObject = path.transform().worldToLocalMatrix();
  const engine::PathPolyline& line = path.polyline();
  // The stripes' corners across the road at one distance along it, and the way up there.
  struct Across {
    Vector3 corners[4];  // left outer, left inner, right inner, right outer
    Vector3 up;
  };
  const auto across = [&](float distance) {
    const Vector3 tangent = line.TangentAtDistance(distance);
    const Vector3 normal = engine::RoadNormal(tangent);
    const Vector3 up = Vector3::Cross(tangent, normal);
    const Vector3 centre = line.PointAtDistance(distance) + up * kStripeLiftMetres;
    Across at{};
    const float offsets[] = {-outer, -inner, inner, outer};
    for (int i = 0; i < 4; ++i) at.corners[i] = toObject.MultiplyPoint3x4(centre + normal * offsets[i]);
    at.up = toObject.MultiplyVector(up);
    return at;
  };
  const float length = std::min(surface, line.length());
  engine::MeshBuilder builder;
  for (float start = 0; start < length; start += 2 * kDashMetres) {
    const float end = std::min(start + kDashMetres, length);
    Across from = across(start);
    const Across middle = across((start + end) * 0.5f), last = across(end);
    bool straight = true;
    for (int i = 0; i < 4; ++i)
      straight = straight && Vector3::Distance(middle.corners[i], (from.corners[i] + last.corners[i]) * 0.5f) <= kDashBendMetres;
    const float piece = straight ? end - start : kDashPieceMetres;
    for (float at = start; at < end;) {
      at = std::min(at + piece, end);
      const Across to = across(at);
      builder.Polygon({from.corners[0], from.corners[1], to.corners[1], to.corners[0]}, from.up);
      builder.Polygon({from.corners[2], from.corners[3], to.corners[3], to.corners[2]}, from.up);
      from = to;
    }
  }
  return builder.Take();
}

}  // namespace

GameObject& AddUprightChild(GameObject& parent, std::string name) {
  GameObject& child = Child(parent, std::move(name));
  child.transform().SetLocalEulerAngles({0, 0, 90});
  return child;
}

void AddRoadLooks(GameObject& road, const engine::RoadMesh& surface, float widthMetres, float surfaceMetres) {
  const Palette& looks = Looks();
  auto& renderer = Child(road, "Surface").AddComponent<engine::MeshRenderer>();
  const engine::RoadMesh drawn = engine::OneCellAcross(surface, widthMetres);
  renderer.SetOwnMesh(std::make_shared<engine::MeshData>(engine::MeshBuilder().Triangles(drawn.vertices, drawn.indices).Take()));
  renderer.SetMaterial(looks.road);
  if (const auto* path = road.GetComponent<engine::SplinePath>()) {
    auto mesh = std::make_shared<engine::MeshData>(EdgeStripes(*path, widthMetres, surfaceMetres));
    if (mesh->indices.empty()) return;
    auto& stripes = Child(road, "EdgeStripes").AddComponent<engine::MeshRenderer>();
    stripes.SetOwnMesh(std::move(mesh));
    stripes.SetMaterial(looks.edgeStripe);
  }
}

void AddObjectLooks(GameObject& object, const levels::AreaObjectData& data) {
  using Kind = levels::AreaObjectKind;
  const Palette& looks = Looks();
  GameObject& visual = AddUprightChild(object, "Visual");
  const Vector3 size{data.width, data.height, data.depth};
  switch (data.kind) {
    case Kind::SpeedBooster:
      visual.transform().SetLocalScale({size.x, 1, size.z});
      Renderer(visual, Meshes::BoosterPad, looks.boosterPad);
      Renderer(Child(visual, "Arrows"), Meshes::BoosterArrows, looks.boosterArrows);
      break;
    case Kind::Fan: {
      // On the side it blows from, facing across the road, as tall as the zone it blows through.
      const float side = data.additionalSpeed.finalAdditionalSpeed >= 0 ? -1.0f : 1.0f;
      const float diameter = std::min(size.y, size.z);
      GameObject& fan = Child(visual, "Fan");
      fan.transform().SetLocalPosition({side * (size.x * 0.5f + diameter * 0.3f), 0, 0});
      fan.transform().SetLocalEulerAngles({0, side > 0 ? 180.0f : 0.0f, 0});
      fan.transform().SetLocalScale(Vector3::One() * diameter);
      Renderer(fan, Meshes::FanHousing, looks.fanHousing);
      GameObject& blades = Child(fan, "Blades");
      blades.transform().SetLocalPosition({0, 0.55f, 0});
      Renderer(blades, Meshes::FanBlades, looks.fanBlades);
      break;
    }
    case Kind::FailingObstacle:
      visual.transform().SetLocalScale(size);
      Renderer(visual, Meshes::Barrier, looks.barrier);
      Renderer(Child(visual, "Spikes"), Meshes::Spikes, looks.spikes);
      break;
    case Kind::TrickZone:
      // A low kicker: riders ride through it, so it only marks the place.
      visual.transform().SetLocalScale({size.x, std::min(size.y, 0.35f), size.z});
      Renderer(visual, Meshes::TrickRamp, looks.trickRamp);
      Renderer(Child(visual, "Stripes"), Meshes::TrickStripes, looks.trickStripes);
      break;
    case Kind::Finish:
      visual.transform().SetLocalScale({size.x, size.y, 1});
      Renderer(visual, Meshes::FinishArch, looks.finishPosts);
      Renderer(Child(visual, "Banner"), Meshes::FinishBanner, looks.finishBanner);
      break;
    case Kind::Boxes:
      break;  // each box has its own
  }
}

void AddBoxLooks(GameObject& box, float sideMetres) {
  GameObject& visual = AddUprightChild(box, "Visual");
  visual.transform().SetLocalScale(Vector3::One() * sideMetres);
  Renderer(visual, Meshes::Box, Looks().box);
}

}  // namespace content
