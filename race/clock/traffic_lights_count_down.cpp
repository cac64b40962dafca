#include "race/clock/traffic_lights_count_down.h"

#include <algorithm>
#include <utility>

#include "core/async/async_tools.h"
#include "engine/scene/game_object.h"

namespace race {
namespace {

constexpr float kFirstLightDelaySeconds = 0.3f;

}  // namespace

void TrafficLightsCountDown::OnStart() {
  // Inactive lamps count too: which lamps a level has does not change with what is shown.
  std::vector<engine::MeshRenderer*> found = gameObject().GetComponentsInChildren<engine::MeshRenderer>(true);
  lights.clear();
  if (found.size() > 1)
    for (auto it = found.rbegin(); it != found.rend() - 1; ++it) lights.emplace_back(*it);
  // Each lamp gets a material of its own, so lighting it leaves others sharing the original dark.
  for (const auto& light : lights) {
    const std::shared_ptr<engine::Material>& own = light->material();
    auto copy = own ? std::make_shared<engine::Material>(*own) : nullptr;
    light->SetMaterial(copy);
    materials.push_back(std::move(copy));
  }
}

void TrafficLightsCountDown::CountDown(std::function<void()> onEnd) {
  StartTask([this, &onEnd] { return LightUp(std::move(onEnd)); });
}

engine::Task<> TrafficLightsCountDown::LightUp(std::function<void()> onEnd) {
  co_await core::AsyncTools::GetAwaiter(kFirstLightDelaySeconds);
  for (size_t i = 0; i < lights.size(); ++i) {
    // A lamp gone from the level keeps its beat, so the count-down lasts as long as ever.
    if (lights[i]) lights[i]->SetMaterial(materials[i]);
    co_await core::AsyncTools::GetAwaiter(intervalBetweenLights);
  }
  if (onEnd) onEnd();
}

}  // namespace race
