#pragma once

#include <string>

#include "engine/spline/road_mesh.h"
#include "levels/area_data.h"

namespace engine {
class GameObject;
class SplinePath;
}  // namespace engine

namespace content {

// A child of `parent` turned so that, under the road-path frame of a rider or a level object
// (x down into the road, y across it, z along it), its own frame stands upright: x to the right,
// y up, z ahead. Visual parts are built in that upright frame.
engine::GameObject& AddUprightChild(engine::GameObject& parent, std::string name);

// A road's looks, children of its object: "Surface", the collider's surface (`surface`, built for
// a road `widthMetres` wide) flat-shaded with one cell across, and
// "EdgeStripes", dashes along both edges just above the surface over its first `surfaceMetres`
// (none on a road too narrow for them).
void AddRoadLooks(engine::GameObject& road, const engine::RoadMesh& surface, float widthMetres, float surfaceMetres);

// A level object's looks by its kind and size, an upright child of the object (box stacks get
// theirs per box, AddBoxLooks).
void AddObjectLooks(engine::GameObject& object, const levels::AreaObjectData& data);
// A box of a stack, `sideMetres` on each side, centred on its object.
void AddBoxLooks(engine::GameObject& box, float sideMetres);

}  // namespace content
