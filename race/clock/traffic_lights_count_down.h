#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/di/view.h"
#include "engine/loop/task.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/ref.h"

namespace race {

// The start lights of a level: the lamps light one after another, then `onEnd` is called once.
class TrafficLightsCountDown : public di::View {
 public:
  // The lamps: every mesh renderer below this object but the first (the lights' housing), in
  // reverse hierarchy order, taken when the component starts.
  std::vector<engine::Ref<engine::MeshRenderer>> lights;
  // Set in the area: the lit look of each lamp, in `lights` order. At start each lamp's own
  // material is copied, given back to it, and the copy appended here.
  std::vector<std::shared_ptr<engine::Material>> materials;
  float intervalBetweenLights = 0.7f;  // seconds of real time

  // 0.3 s, then each lamp lit in turn and `intervalBetweenLights` after each: 2.4 s for three
  // lamps. A failure (onEnd throwing) is logged by the task machinery; nothing runs on once this
  // component is gone.
  void CountDown(std::function<void()> onEnd);

 protected:
  void OnStart() override;

 private:
  engine::Task<> LightUp(std::function<void()> onEnd);
};

}  // namespace race
