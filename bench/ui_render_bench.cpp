// The UI pass's CPU time: the game's race screen (the real HUD, its timer running, under the
// level-completed window) drawn by the UiRenderer at 540 x 960 into a hidden window, one frame an
// iteration, the progress bar moving every frame and the timer's text every second. Only the
// Draw call is measured, in this thread's CPU time ("us_per_frame") and heap allocations
// ("allocs_per_frame"): the walk, the layout, the batching, the text cache and the driver's work
// on this thread, not the rasterising. Skips, saying why, where no window opens.
#include <time.h>

#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/allocations.h"
#include "bench/game_ui_scene.h"
#include "engine/platform/sdl_gl_window.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/render_stats.h"
#include "engine/render/gl/text_texture_cache.h"
#include "engine/render/gl/ui_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "race/clock/timer_text.h"

namespace {

// This thread's CPU time: the pass's own work and the driver's on this thread, not the time it
// waits for the rasteriser's threads.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr int kWidthPx = 540;
constexpr int kHeightPx = 960;
constexpr int kWarmUpFrames = 60;
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";

void BM_UiPassOfTheRaceScreen(benchmark::State& state) {
  engine::SdlGlWindow::Options options;
  options.widthPx = kWidthPx;
  options.heightPx = kHeightPx;
  options.hidden = true;
  options.vsync = false;
  std::string whyNot;
  auto window = engine::SdlGlWindow::Open(options, whyNot);
  if (!window) {
    state.SkipWithError(("no OpenGL window: " + whyNot).c_str());
    return;
  }
  engine::bench::GameUiScene scene("vq-bench-ui-render", kWidthPx, kHeightPx);
  engine::UiRenderer renderer(window->profile(), kFontFolder);
  engine::ui::Text* timer = nullptr;
  for (engine::ui::Text* text : scene.world.FindObjectsOfType<engine::ui::Text>())
    if (text->gameObject().name() == "Timer") timer = text;

  int frameIndex = 0;
  double drawSeconds = 0;
  std::uint64_t drawAllocations = 0;
  auto frame = [&] {
    ++frameIndex;
    scene.roads->roads.totalLevelProgress = static_cast<float>(frameIndex % 450);
    scene.clock.Advance(1.0 / 60);
    scene.world.loop().RunFrame();
    // Shown as a running race shows it (the timer view hides it until a level starts).
    if (timer) {
      timer->gameObject().SetActive(true);
      timer->SetText(race::TimerText(frameIndex / 60));
    }
    glClear(GL_COLOR_BUFFER_BIT);
    const engine::bench::AllocationScope allocations;
    const double begin = ThreadCpuSeconds();
    renderer.Draw(scene.world, kWidthPx, kHeightPx);
    drawSeconds += ThreadCpuSeconds() - begin;
    drawAllocations += allocations.count();
    glFinish();  // the software rasteriser's threads finish the frame before the next one starts
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  drawSeconds = 0;
  drawAllocations = 0;
  for (auto _ : state) frame();
  const auto frames = static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = drawSeconds * 1e6 / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(drawAllocations) / frames;
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["texts_cached"] = static_cast<double>(renderer.texts().size());
}
BENCHMARK(BM_UiPassOfTheRaceScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
