// The desktop renderer's cost for a frame like a race's, at 540 x 960 in a hidden window under
// Xvfb on Mesa's software rasteriser: three long road meshes of 20 000 triangles, 8 riders of 10
// moving parts with their trails, 60 level objects and a few particle effects.
// Goal: under 2 ms of our own CPU per frame ("cpu_us_per_frame": the calling thread's CPU time in
// the renderer, glFinish left out); "frame_wall_us" and "fps" add the wait for the rasteriser
// (the goal there is 60 frames per second or more). The UI pass is also timed alone, over the
// game's race screen.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/allocations.h"
#include "bench/game_ui_scene.h"
#include "engine/anim/particle_effect.h"
#include "engine/anim/trail_renderer.h"
#include "engine/camera/camera.h"
#include "engine/loop/clock.h"
#include "engine/math/quaternion.h"
#include "engine/platform/sdl_gl_window.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/scene_renderer.h"
#include "engine/render/gl/ui_renderer.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "race/clock/timer_text.h"
#include "tests/engine/render/gl/test_meshes.h"

namespace engine {
namespace {

constexpr int kWidthPx = 540;
constexpr int kHeightPx = 960;
constexpr int kRiders = 8;
constexpr int kPartsPerRider = 10;
constexpr int kLevelObjects = 60;
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::shared_ptr<Material> Paint(const std::string& name, const Color& color, const Color& emission = Color::Black()) {
  return std::make_shared<Material>(Material{name, color, emission});
}

// The race: roads one after another along +z, riders halfway along the first, objects beside the
// roads, the camera behind and above the riders.
class RaceLikeScene {
 public:
  explicit RaceLikeScene(bool withRoads) {
    world.scenes().CreateScene("Game");
    library.Register("Part", testing_support::Cube(0.4f));
    library.Register("Wheel", testing_support::Cube(0.6f));
    library.Register("Box", testing_support::Cube(1.5f));
    library.Register("Post", testing_support::Cube(0.5f));
    library.Register("Lamp", testing_support::Cube(0.3f));
    const auto road = Paint("Road", {0.35f, 0.36f, 0.4f});
    for (int i = 0; i < (withRoads ? 3 : 0); ++i) {
      auto& object = world.Create("Road" + std::to_string(i));
      object.transform().SetPosition({0, -static_cast<float>(i) * 2, static_cast<float>(i) * 260});
      auto& renderer = object.AddComponent<MeshRenderer>();
      renderer.SetOwnMesh(testing_support::Road(10, 1000, 0.25f));  // 10 000 cells, 20 000 triangles
      renderer.SetMaterial(road);
    }
    const auto bike = Paint("Bike", {0.1f, 0.1f, 0.12f});
    for (int r = 0; r < kRiders; ++r) {
      auto& rider = world.Create("Rider" + std::to_string(r));
      riders.push_back(&rider.transform());
      const auto skin = Paint("Skin" + std::to_string(r), {0.2f + 0.1f * r, 0.5f, 0.8f - 0.08f * r});
      for (int p = 0; p < kPartsPerRider; ++p) {
        auto& part = world.Create("Part", &rider.transform());
        part.transform().SetLocalPosition({0, 0.3f + 0.2f * static_cast<float>(p % 5), 0.3f * static_cast<float>(p / 5)});
        part.transform().SetLocalEulerAngles({0, 0, static_cast<float>(p) * 7});
        auto& renderer = part.AddComponent<MeshRenderer>();
        renderer.SetMesh(p < 2 ? "Wheel" : "Part");
        renderer.SetMaterial(p < 4 ? bike : skin);
      }
      auto& trail = world.Create("Trail", &rider.transform()).AddComponent<TrailRenderer>();
      trail.SetTrailSeconds(0.4f);
      trail.SetWidth(0.3f);
    }
    const char* kinds[] = {"Box", "Post", "Lamp", "Box", "Post"};
    const std::shared_ptr<Material> looks[] = {Paint("Crate", {0.7f, 0.5f, 0.2f}), Paint("Fan", {0.8f, 0.8f, 0.85f}),
                                               Paint("Light", {0.2f, 0.2f, 0.2f}, {1, 0.8f, 0.2f}),
                                               Paint("Booster", {0.1f, 0.8f, 0.3f})};
    for (int i = 0; i < kLevelObjects; ++i) {
      auto& object = world.Create("Object");
      object.transform().SetPosition({(i % 2 ? -3.0f : 3.0f), 0.75f, 8.0f + static_cast<float>(i) * 6});
      auto& renderer = object.AddComponent<MeshRenderer>();
      renderer.SetMesh(kinds[i % 5]);
      renderer.SetMaterial(looks[i % 4]);
    }
    for (int i = 0; i < 3; ++i) {
      auto& effect = world.Create("Dust").AddComponent<ParticleEffect>();
      effect.transform().SetPosition({static_cast<float>(i) - 1, 0, 12});
      effect.SetRateOverTime(50);
      effect.SetStartLifetimeSeconds(0.6f);
    }
    auto& view = world.Create("Camera");
    camera = &view.AddComponent<Camera>();
    Frame();
  }

  // Riders move on and the world runs one frame: their trails record, the particles age.
  void Frame() {
    distance += 0.25f;
    for (int r = 0; r < kRiders; ++r)
      riders[r]->SetPosition({static_cast<float>(r % 4) - 1.5f, 0, distance + static_cast<float>(r / 4) * 2});
    camera->transform().SetPositionAndRotation({0, 3, distance - 6}, Quaternion::Euler(15, 0, 0));
    world.loop().Tick();
  }

  ManualClock clock;
  World world{clock};
  MeshLibrary library;
  std::vector<Transform*> riders;
  Camera* camera = nullptr;
  float distance = 120;  // halfway along the first road: the race behind the camera is out of view
};

std::unique_ptr<SdlGlWindow> OpenWindow(benchmark::State& state) {
  SdlGlWindow::Options options;
  options.widthPx = kWidthPx;
  options.heightPx = kHeightPx;
  options.hidden = true;
  options.vsync = false;
  std::string whyNot;
  auto window = SdlGlWindow::Open(options, whyNot);
  if (!window) state.SkipWithError(("no OpenGL window: " + whyNot).c_str());
  return window;
}

// Times `draw` once per iteration: the thread's CPU and the wall time of the call, then the wall
// time until the rasteriser has finished it. The world's frame (`step`) runs outside the timing.
template <class Step, class Draw, class Stats>
void TimeDraws(benchmark::State& state, Step&& step, Draw&& draw, Stats&& stats) {
  for (int i = 0; i < 120; ++i) {  // two seconds: trails and particles at their steady size
    step();
    draw();
    glFinish();
  }
  double cpu = 0, wall = 0, frameWall = 0;
  const testing_support::AllocationScope allocations;
  std::uint64_t sceneAllocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = allocations.count();
    step();
    glFinish();
    sceneAllocations += allocations.count() - before;
    const double cpuStart = ThreadCpuSeconds(), wallStart = WallSeconds();
    draw();
    const double cpuEnd = ThreadCpuSeconds(), wallEnd = WallSeconds();
    glFinish();
    const double finished = WallSeconds();
    cpu += cpuEnd - cpuStart;
    wall += wallEnd - wallStart;
    frameWall += finished - wallStart;
    state.SetIterationTime(cpuEnd - cpuStart);
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["cpu_us_per_frame"] = cpu * 1e6 / frames;
  state.counters["wall_us_per_frame"] = wall * 1e6 / frames;
  state.counters["frame_wall_us"] = frameWall * 1e6 / frames;
  state.counters["fps"] = frames / frameWall;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations.count() - sceneAllocations) / frames;
  const RenderStats& last = stats();
  state.counters["draw_calls"] = last.drawCalls;
  state.counters["triangles"] = last.triangles;
  state.SetLabel("goal: cpu_us_per_frame < 2000, fps >= 60");
}

void BM_SceneRenderer(benchmark::State& state) {
  const auto window = OpenWindow(state);
  if (!window) return;
  RaceLikeScene scene(state.range(0) != 0);
  SceneRenderer renderer(window->profile(), scene.library);
  TimeDraws(
      state, [&] { scene.Frame(); },
      [&] {
        glViewport(0, 0, kWidthPx, kHeightPx);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer.Draw(scene.world, *scene.camera, kWidthPx, kHeightPx);
      },
      [&]() -> const RenderStats& { return renderer.stats(); });
}

void BM_FrameRenderer(benchmark::State& state) {
  const auto window = OpenWindow(state);
  if (!window) return;
  RaceLikeScene scene(state.range(0) != 0);
  FrameRenderer renderer(window->profile(), scene.library, kFontFolder);
  TimeDraws(
      state, [&] { scene.Frame(); }, [&] { renderer.Render(scene.world, kWidthPx, kHeightPx); },
      [&]() -> const RenderStats& { return renderer.stats(); });
}

// The UI pass alone over the game's race screen: the real HUD, its timer running, under the
// level-completed window; the progress bar moves every frame, the timer's text every second.
void BM_UiRenderer(benchmark::State& state) {
  const auto window = OpenWindow(state);
  if (!window) return;
  bench::GameUiScene screen("vq-bench-render-ui", kWidthPx, kHeightPx);
  UiRenderer renderer(window->profile(), kFontFolder);
  ui::Text* timer = nullptr;
  for (ui::Text* text : screen.world.FindObjectsOfType<ui::Text>())
    if (text->gameObject().name() == "Timer") timer = text;
  int frame = 0;
  TimeDraws(
      state,
      [&] {
        ++frame;
        screen.roads->roads.totalLevelProgress = static_cast<float>(frame % 450);
        screen.clock.Advance(1.0 / 60);
        screen.world.loop().RunFrame();
        if (timer) {  // shown as in a race: the timer's view hides it until a level starts
          timer->gameObject().SetActive(true);
          timer->SetText(race::TimerText(frame / 60));
        }
      },
      [&] {
        glViewport(0, 0, kWidthPx, kHeightPx);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Draw(screen.world, kWidthPx, kHeightPx);
      },
      [&]() -> const RenderStats& { return renderer.stats(); });
}

}  // namespace
}  // namespace engine

// Argument 1: the whole race; 0: the same without its roads, whose 60 000 triangles are mostly the
// software rasteriser's own work on the calling thread (transforming, clipping and binning them).
BENCHMARK(engine::BM_SceneRenderer)->ArgName("roads")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(engine::BM_FrameRenderer)->ArgName("roads")->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(engine::BM_UiRenderer)->UseManualTime()->Unit(benchmark::kMicrosecond);
