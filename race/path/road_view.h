#pragma once

#include "core/di/view.h"
#include "engine/scene/ref.h"
#include "engine/spline/spline_path.h"

namespace race {

// Marks one road of a level: riders land on its path, bots aim along it and the level's length
// adds up its length. The path is the spline among the road's children, taken when the road
// starts; so is the length, which the road never changes afterwards.
class RoadView : public di::View {
 public:
  engine::SplinePath* Path() const { return path.Get(); }  // nullptr before the start, or once gone
  float Length() const { return length; }                   // scene units; 0 before the start

 protected:
  void OnStart() override;

 private:
  engine::Ref<engine::SplinePath> path;
  float length = 0;
};

}  // namespace race
