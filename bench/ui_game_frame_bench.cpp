// One UI frame of the game's own race screen: the game scene's canvas with the real HUD (progress
// bar, timer, start graphic) and one real window, the level-completed window made by the UI
// builder from its template, one finger moving over it. Each frame lays out every rect, raycasts
// under the finger as a press would, and runs the world's frame with its pointer delivery and the
// HUD's own work. Goal: under 20 µs ("us_per_frame").
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/frame_timing.h"
#include "bench/ui_frame.h"
#include "content/ui_canvas.h"
#include "content/window_templates.h"
#include "core/di/context.h"
#include "engine/input/finger_source.h"
#include "engine/input/touch_input.h"
#include "engine/loop/clock.h"
#include "engine/platform/platform.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "levels/level_signals.h"
#include "presentation/level_completed_window.h"
#include "race/clock/timer.h"
#include "tests/presentation/window_fakes.h"
#include "tests/presentation/window_services.h"
#include "ui/ui_builder.h"
#include "ui/window_signals.h"

namespace {

constexpr int kWarmUpFrames = 60;

void BM_GameUiFrameWithTheHudAResultWindowAndAMovingFinger(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "vq-bench-ui-game";
  {
    engine::Platform platform(folder);
    platform.SetScreen(1080, 2400, 420, {0, 0, 1080, 2280});
    auto resources = std::make_shared<engine::Resources>(folder);
    content::RegisterWindowTemplates(resources->templates());
    engine::ManualClock clock;
    engine::World world(clock);
    engine::TouchInput input(world.loop(), platform);
    auto& ui = engine::ui::UiSystem::Of(world);
    ui.Attach(platform, input);
    engine::FingerSource finger(input);

    di::Context context;
    context.AttachTo(world);
    auto& binder = context.injectionBinder();
    binder.Bind<engine::World>().ToValue(world);
    binder.Bind<engine::Resources>().ToValue(resources);
    binder.Bind<levels::ILevelProvider>().ToValue(std::make_shared<presentation::testing_support::NumberedLevels>());
    auto roads = std::make_shared<presentation::testing_support::RoadsOnly>();
    roads->roads.totalLevelLength = 450;
    binder.Bind<race::ILevelViewProvider>().ToValue(roads);
    binder.Bind<race::ITimer>().To<race::Timer>().ToSingleton();
    binder.Bind<levels::LevelStarted>().ToSingleton();
    binder.Bind<levels::LevelEnded>().ToSingleton();
    binder.Bind<levels::LevelCompleting>().ToSingleton();
    binder.Bind<levels::LevelCompleted>().ToSingleton();
    binder.Bind<ui::WindowOpening>().ToSingleton();
    binder.Bind<ui::WindowOpened>().ToSingleton();
    binder.Bind<ui::WindowClosing>().ToSingleton();
    binder.Bind<ui::WindowClosed>().ToSingleton();
    binder.Bind<ui::UiBuilder>().ToSingleton();
    presentation::testing_support::BindWindowServices(
        binder, std::make_shared<presentation::testing_support::SettingSwitches>(),
        std::make_shared<presentation::testing_support::CoinPurse>());
    content::BuildUiCanvas(world, world.scenes().CreateScene("Game"));
    binder.GetInstance<ui::UiBuilder>()->CreateWindow<presentation::LevelCompletedWindow>();
    const std::vector<engine::ui::RectTransform*> rects = world.FindObjectsOfType<engine::ui::RectTransform>();

    // The finger lands beside the continue button and sweeps across the window and back, never
    // lifted over the button, so the window stays.
    finger.Press(1, {100, 300});
    float x = 0, step = 9;
    float sum = 0;
    auto frame = [&] {
      x += step;
      if (x > 880 || x < 0) step = -step;
      const engine::Vector2 at{100 + x, 300 + x};
      finger.Move(1, at);
      roads->roads.totalLevelProgress = x * 0.5f;
      engine::bench::UiFrame(world, clock, rects, at, sum);
    };
    engine::bench::TimeFrames(state, kWarmUpFrames, frame);
    state.counters["rects"] = static_cast<double>(rects.size());
    benchmark::DoNotOptimize(sum);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameUiFrameWithTheHudAResultWindowAndAMovingFinger)->Unit(benchmark::kMicrosecond);

}  // namespace
