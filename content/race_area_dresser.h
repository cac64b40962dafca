#pragma once

#include "levels/area_data.h"
#include "levels/area_dresser.h"

namespace content {

// Turns an area's race members into the race level: road surfaces and road markers, the level
// objects on their roads, the abyss, the spawners, the environments, the start camera's anchor
// and the start lights, with the VorpelquistLevel on the area's root tying them together.
// Objects placed on a road are its children, so moving a road moves its objects.
class RaceAreaDresser : public levels::IAreaDresser {
 public:
  void Dress(engine::GameObject& areaRoot, const levels::AreaData& area) const override;
};

}  // namespace content
