#pragma once

#include "core/di/injectable.h"
#include "engine/scene/ref.h"
#include "levels/prefab_level_parent.h"
#include "race/level/vorpelquist_level.h"
#include "race/path/level_view_provider.h"

namespace race {

// One per context: the level is the VorpelquistLevel on the level parent's area instance, taken
// at each PrepareView. The parent is looked up on first use, since the game scene binds it.
class LevelViewProvider : public ILevelViewProvider, public di::Injectable {
 public:
  VorpelquistLevel* Level() const override;
  LevelRoads* Roads() const override;
  void PrepareView() override;

 private:
  di::LazyInject<levels::PrefabLevelParent> levelParent{this};
  engine::Ref<VorpelquistLevel> level;
};

}  // namespace race
