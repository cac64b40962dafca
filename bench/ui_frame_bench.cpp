// One UI frame as a race HUD under a window sees it: a HUD canvas of a dozen images and labels
// and a window panel (a background, a title, three buttons) on a higher canvas, one finger
// moving over them. Each frame lays out every rect, raycasts under the finger as a press would,
// and runs the world's frame with its pointer delivery. Goals: under 20 µs ("us_per_frame") and no
// heap allocation once warm ("allocs_per_frame" 0).
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/frame_timing.h"
#include "bench/ui_frame.h"
#include "engine/input/finger_source.h"
#include "engine/input/touch_input.h"
#include "engine/loop/clock.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::ui::RectTransform;

constexpr int kWarmUpFrames = 60;

RectTransform& AddRect(engine::World& world, const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size) {
  auto& rect = world.Create(name, &parent).AddComponent<RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

void BM_UiFrameWithAHudAWindowAndAMovingFinger(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "vq-bench-ui";
  {
    engine::Platform platform(folder);
    platform.SetScreen(1440, 3200, 560, {0, 96, 1440, 3040});
    engine::ManualClock clock;
    engine::World world(clock);
    world.scenes().CreateScene("Bench");
    engine::TouchInput input(world.loop(), platform);
    auto& ui = engine::ui::UiSystem::Of(world);
    ui.Attach(platform, input);
    engine::FingerSource finger(input);

    auto& hud = world.Create("Hud").AddComponent<engine::ui::Canvas>();
    for (int i = 0; i < 6; ++i) {
      auto& icon = AddRect(world, "Icon" + std::to_string(i), hud.transform(), {0, 1},
                           {40 + 170.0f * i, -60}, {150, 150});
      icon.gameObject().AddComponent<engine::ui::Image>();
      auto& label = AddRect(world, "Label", icon.transform(), {0.5f, 0}, {0, -40}, {150, 40});
      label.gameObject().AddComponent<engine::ui::Text>().SetText("<color=yellow>12</color>");
    }

    auto& windowCanvas = world.Create("Windows").AddComponent<engine::ui::Canvas>();
    windowCanvas.SetSortingOrder(10);
    auto& window = AddRect(world, "Window", windowCanvas.transform(), {0.5f, 0.5f}, {0, 0}, {800, 1000});
    window.gameObject().AddComponent<engine::ui::Image>();
    AddRect(world, "Title", window.transform(), {0.5f, 1}, {0, -40}, {600, 120})
        .gameObject()
        .AddComponent<engine::ui::Text>()
        .SetText("Level complete");
    int clicks = 0;
    for (int i = 0; i < 3; ++i) {
      auto& button = AddRect(world, "Button" + std::to_string(i), window.transform(), {0.5f, 0},
                             {0, 80 + 220.0f * i}, {500, 180});
      button.gameObject().AddComponent<engine::ui::Image>();
      button.gameObject().AddComponent<engine::ui::Button>().onClick().Add([&clicks] { ++clicks; });
    }
    const std::vector<RectTransform*> rects = world.FindObjectsOfType<RectTransform>();

    // The finger lands on the middle button and sweeps across the window and back.
    finger.Press(1, {720, 1600});
    float x = 0, step = 12;
    float sum = 0;
    auto frame = [&] {
      x += step;
      if (x > 600 || x < -600) step = -step;
      const engine::Vector2 at{720 + x, 1600 + x * 0.5f};
      finger.Move(1, at);
      engine::bench::UiFrame(world, clock, rects, at, sum);
    };
    engine::bench::TimeFrames(state, kWarmUpFrames, frame);
    state.counters["rects"] = static_cast<double>(rects.size());
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(clicks);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_UiFrameWithAHudAWindowAndAMovingFinger)->Unit(benchmark::kMicrosecond);

}  // namespace
