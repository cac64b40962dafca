#pragma once

#include <string_view>

namespace engine {
class MeshLibrary;
}

namespace content {

// The names of the meshes the content's mesh renderers use. Sizes are in metres unless a mesh
// says it is of unit size (scaled by its object to the size its data asks for).
namespace Meshes {
// A rider's figure, one mesh per part so poses can move them; each part's origin is its joint.
inline constexpr std::string_view RiderTorso = "RiderTorso";    // origin at the hips
inline constexpr std::string_view RiderHead = "RiderHead";      // with its helmet; origin at the neck
inline constexpr std::string_view RiderArm = "RiderArm";        // origin at the shoulder, hanging down
inline constexpr std::string_view RiderLeg = "RiderLeg";        // origin at the hip, hanging down
// A bike: frame with seat and fork, wheels (origin at the hub) and the handlebar.
inline constexpr std::string_view BikeFrame = "BikeFrame";
inline constexpr std::string_view BikeWheel = "BikeWheel";
inline constexpr std::string_view BikeHandlebar = "BikeHandlebar";
// The start lights (names the dresser already uses).
inline constexpr std::string_view TrafficLightsHousing = "TrafficLightsHousing";
inline constexpr std::string_view TrafficLightsLamp = "TrafficLightsLamp";
// Level objects, each of unit width, height and depth (x across, y up, z along, origin at the
// centre of its base), scaled by the object's size.
inline constexpr std::string_view BoosterPad = "BoosterPad";
inline constexpr std::string_view BoosterArrows = "BoosterArrows";  // chevrons, lit
inline constexpr std::string_view FanHousing = "FanHousing";
inline constexpr std::string_view FanBlades = "FanBlades";          // origin at the hub
inline constexpr std::string_view Barrier = "Barrier";              // a failing obstacle
inline constexpr std::string_view Spikes = "Spikes";
inline constexpr std::string_view TrickRamp = "TrickRamp";          // the trick zone's marking
inline constexpr std::string_view Box = "Box";
inline constexpr std::string_view FinishArch = "FinishArch";
inline constexpr std::string_view FinishBanner = "FinishBanner";
// Environment dressing, life size.
inline constexpr std::string_view Tree = "Tree";
inline constexpr std::string_view PineTree = "PineTree";
inline constexpr std::string_view Rock = "Rock";
inline constexpr std::string_view Mesa = "Mesa";              // a flat-topped canyon rock
inline constexpr std::string_view IceSpire = "IceSpire";
inline constexpr std::string_view Dune = "Dune";
inline constexpr std::string_view Cactus = "Cactus";
inline constexpr std::string_view Building = "Building";
inline constexpr std::string_view Cloud = "Cloud";
}  // namespace Meshes

// Builds and registers every mesh named above.
void RegisterMeshes(engine::MeshLibrary& library);

}  // namespace content
