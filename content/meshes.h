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
inline constexpr std::string_view RiderTorso = "RiderTorso";    // origin at the hips, rising
inline constexpr std::string_view RiderHead = "RiderHead";      // the helmet; origin at the neck
inline constexpr std::string_view RiderVisor = "RiderVisor";    // the helmet's visor and chin guard
inline constexpr std::string_view RiderArm = "RiderArm";        // origin at the shoulder, hanging down
inline constexpr std::string_view RiderLeg = "RiderLeg";        // origin at the hip, hanging down
// A dirt bike, its origin on the ground between the wheels: frame with seat, tank and fork;
// wheels (origin at the hub, turning round x); the handlebar (origin at the steering head).
inline constexpr std::string_view BikeFrame = "BikeFrame";
inline constexpr std::string_view BikeWheel = "BikeWheel";
inline constexpr std::string_view BikeHandlebar = "BikeHandlebar";
// The start lights (names the dresser already uses): a pole with the lamps' head on top, the
// head's front facing -z; a lamp is a disc facing -z.
inline constexpr std::string_view TrafficLightsHousing = "TrafficLightsHousing";
inline constexpr std::string_view TrafficLightsLamp = "TrafficLightsLamp";
// Level objects, each of unit width, height and depth (x across, y up, z along, origin at the
// centre of its base) unless they say otherwise, scaled by the object's size.
inline constexpr std::string_view BoosterPad = "BoosterPad";        // 4 cm thick whatever the scale
inline constexpr std::string_view BoosterArrows = "BoosterArrows";  // chevrons on the pad, lit
inline constexpr std::string_view FanHousing = "FanHousing";        // a duct on a stand, blowing along +x
inline constexpr std::string_view FanBlades = "FanBlades";          // origin at the hub, turning round x
inline constexpr std::string_view Barrier = "Barrier";              // a failing obstacle's block
inline constexpr std::string_view Spikes = "Spikes";                // the row of spikes on top of it
inline constexpr std::string_view TrickRamp = "TrickRamp";          // a kicker rising along +z
inline constexpr std::string_view TrickStripes = "TrickStripes";    // the stripes on its slope
inline constexpr std::string_view Box = "Box";                      // origin at its centre
inline constexpr std::string_view FinishArch = "FinishArch";        // posts, beam and the line's light squares
inline constexpr std::string_view FinishBanner = "FinishBanner";    // the dark squares of beam and line
// Environment dressing, life size, origin at the centre of its base.
inline constexpr std::string_view TreeTrunk = "TreeTrunk";
inline constexpr std::string_view TreeCrown = "TreeCrown";
inline constexpr std::string_view PineCrown = "PineCrown";
inline constexpr std::string_view Rock = "Rock";
inline constexpr std::string_view Mesa = "Mesa";              // a flat-topped canyon rock
inline constexpr std::string_view IceSpire = "IceSpire";
inline constexpr std::string_view Dune = "Dune";
inline constexpr std::string_view Cactus = "Cactus";
inline constexpr std::string_view Building = "Building";
inline constexpr std::string_view BuildingRoof = "BuildingRoof";
inline constexpr std::string_view Cloud = "Cloud";
inline constexpr std::string_view Ground = "Ground";          // a unit square facing up
}  // namespace Meshes

// Builds and registers every mesh named above.
void RegisterMeshes(engine::MeshLibrary& library);

}  // namespace content
