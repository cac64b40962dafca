#pragma once

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/loop/clock.h"
#include "engine/math/vector2.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::bench {

// One UI frame as the UI benchmarks measure it: every rect laid out (their x added to
// `layoutSum`, so none is skipped), a raycast at the finger's place `at` as a press makes, then the
// world's frame 1/60 s on, with its pointer delivery.
inline void UiFrame(World& world, ManualClock& clock, const std::vector<ui::RectTransform*>& rects, Vector2 at,
                    float& layoutSum) {
  for (const ui::RectTransform* rect : rects) layoutSum += rect->rect().x;
  benchmark::DoNotOptimize(ui::UiSystem::Of(world).Raycast(at));
  clock.Advance(1.0 / 60);
  world.loop().RunFrame();
}

}  // namespace engine::bench
