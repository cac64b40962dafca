// One frame of the desktop game as a player sees it: a race with the player and 7 bots (its
// game frame, 1/60 s of game time) drawn by the frame renderer into a hidden 540x960 window and
// shown, on this machine's display (a private Xvfb server with Mesa's software rasteriser under
// scripts/dev bench). Goals: at least 60 frames a second ("fps") and under 2 ms of the main
// thread's CPU time in the renderer per frame ("renderer_cpu_ms"; the rasterising itself runs on
// Mesa's own threads, or the GPU).
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/display_detection.h"
#include "app/windowed_run.h"
#include "bench/race_scene.h"
#include "content/meshes.h"
#include "engine/platform/sdl_gl_window.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/mesh_library.h"

namespace {

constexpr int kWidthPx = 540;
constexpr int kHeightPx = 960;

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_DesktopFrame(benchmark::State& state) {
  if (!vorpelquist::EnvironmentHasDisplay()) {
    state.SkipWithError("no display: run it under xvfb-run (scripts/dev bench does)");
    return;
  }
  engine::SdlGlWindow::Options options;
  options.widthPx = kWidthPx;
  options.heightPx = kHeightPx;
  options.hidden = true;
  options.vsync = false;  // the renderer's own rate, not the display's
  std::string whyNot;
  auto window = engine::SdlGlWindow::Open(options, whyNot);
  if (!window) {
    state.SkipWithError(("no window: " + whyNot).c_str());
    return;
  }
  const int riders = static_cast<int>(state.range(0));
  bench::RaceScene scene(std::filesystem::path(VQ_SOURCE_ROOT) / "resources", riders);
  scene.Start();
  engine::MeshLibrary meshes;
  content::RegisterMeshes(meshes);
  engine::FrameRenderer renderer(window->profile(), meshes, vorpelquist::kDefaultFontFolder);
  const int width = window->DrawableWidth(), height = window->DrawableHeight();
  double wallSeconds = 0, rendererCpuSeconds = 0;
  long frames = 0;
  for (auto _ : state) {
    if (!scene.AllRiding()) scene.Start();  // a fresh race, outside the timed frame
    const auto begin = std::chrono::steady_clock::now();
    scene.Tick();
    const double cpuBefore = ThreadCpuSeconds();
    renderer.Render(scene.gameWorld(), width, height);
    rendererCpuSeconds += ThreadCpuSeconds() - cpuBefore;
    window->SwapBuffers();
    glFinish();  // the frame is on the screen before the next begins
    const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(frame);
    wallSeconds += frame;
    ++frames;
  }
  if (frames == 0) return;
  state.counters["fps"] = static_cast<double>(frames) / wallSeconds;
  state.counters["renderer_cpu_ms"] = rendererCpuSeconds * 1e3 / static_cast<double>(frames);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = renderer.stats().triangles;
  state.SetLabel("goal: fps >= 60, renderer_cpu_ms < 2");
}

}  // namespace

BENCHMARK(BM_DesktopFrame)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
