#pragma once

#include "core/di/view.h"
#include "engine/scene/ref.h"
#include "levels/level.h"
#include "levels/prefab_area.h"

namespace levels {

// The game scene's holder of the area being played: its object is the parent of the one area
// instance, which SetLevel replaces.
class PrefabLevelParent : public di::InjectableView<PrefabLevelParent> {
 public:
  // The area instance in the scene; empty before the first SetLevel and after CleanUp.
  const engine::Ref<PrefabArea>& Area() const { return area; }

  // Destroys the current instance, then makes one of `level`'s area under this object. The old
  // instance goes at the end of the frame, so until then both are in the scene.
  void SetLevel(const Level& level);
  // Destroys the current instance, if any (at the end of the frame).
  void CleanUp();

 private:
  engine::Ref<PrefabArea> area;
};

}  // namespace levels
