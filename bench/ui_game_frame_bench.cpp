// One UI frame of the game's own race screen: the game scene's canvas with the real HUD (progress
// bar, timer, start graphic) and one real window, the level-completed window made by the UI
// builder from its template, one finger moving over it. Each frame lays out every rect, raycasts
// under the finger as a press would, and runs the world's frame with its pointer delivery and the
// HUD's own work. Goal: under 20 µs ("us_per_frame").
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/frame_timing.h"
#include "bench/game_ui_scene.h"
#include "bench/ui_frame.h"
#include "engine/ui/rect_transform.h"

namespace {

constexpr int kWarmUpFrames = 60;

void BM_GameUiFrameWithTheHudAResultWindowAndAMovingFinger(benchmark::State& state) {
  engine::bench::GameUiScene scene("vq-bench-ui-game", 1080, 2400);
  const std::vector<engine::ui::RectTransform*> rects = scene.world.FindObjectsOfType<engine::ui::RectTransform>();

  // The finger lands beside the continue button and sweeps across the window and back, never
  // lifted over the button, so the window stays.
  scene.finger.Press(1, {100, 300});
  float x = 0, step = 9;
  float sum = 0;
  auto frame = [&] {
    x += step;
    if (x > 880 || x < 0) step = -step;
    const engine::Vector2 at{100 + x, 300 + x};
    scene.finger.Move(1, at);
    scene.roads->roads.totalLevelProgress = x * 0.5f;
    engine::bench::UiFrame(scene.world, scene.clock, rects, at, sum);
  };
  engine::bench::TimeFrames(state, kWarmUpFrames, frame);
  state.counters["rects"] = static_cast<double>(rects.size());
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GameUiFrameWithTheHudAResultWindowAndAMovingFinger)->Unit(benchmark::kMicrosecond);

}  // namespace
