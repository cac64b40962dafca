/*
 * Sets up a game UI on a world of its own, ready for its frames to be timed. The members are made
 * in the order the header declares them, because the later ones take the earlier ones: the
 * platform needs the folder, the input needs the world's loop. The body then registers templates,
 * attaches the UI system, fills the injection binder and builds the canvas, and only at the end
 * asks the binder for the UI builder that makes the window.
 */
#include "bench/game_ui_scene.h"

#include "content/ui_canvas.h"
#include "content/window_templates.h"
#include "engine/ui/ui_system.h"
#include "levels/level_signals.h"
#include "presentation/level_completed_window.h"
#include "race/clock/timer.h"
#include "tests/presentation/window_services.h"
#include "ui/ui_builder.h"
#include "ui/window_signals.h"

namespace engine::bench {

GameUiScene::GameUiScene(const char* folderName, int widthPx, int heightPx)
    : folder{std::filesystem::temp_directory_path() / folderName},
      platform(folder.path),
      resources(std::make_shared<Resources>(folder.path)),
      world(clock),
      input(world.loop(), platform),
      finger(input),
      roads(std::make_shared<presentation::testing_support::RoadsOnly>()) {
  // A notch of a twentieth of the screen at the top.
  platform.SetScreen(widthPx, heightPx, 420, {0, 0, static_cast<float>(widthPx), heightPx * 0.95f});
  // Must come before the window is created at the end, since the builder makes it from its
  // template.
  content::RegisterWindowTemplates(resources->templates());
  ui::UiSystem::Of(world).Attach(platform, input);

  context.AttachTo(world);
  auto& binder = context.injectionBinder();
  binder.Bind<World>().ToValue(world);
  binder.Bind<Resources>().ToValue(resources);
  binder.Bind<levels::ILevelProvider>().ToValue(std::make_shared<presentation::testing_support::NumberedLevels>());
  // The scene keeps its own pointer to this object, so the level length can still be changed after
  // it is bound.
  roads->roads.totalLevelLength = 450;
  binder.Bind<race::ILevelViewProvider>().ToValue(roads);
  binder.Bind<race::ITimer>().To<race::Timer>().ToSingleton();
  // Singletons, so that whoever dispatches a signal and whoever listens to it get the same object
  // from the binder.
  binder.Bind<levels::LevelStarted>().ToSingleton();
  binder.Bind<levels::LevelEnded>().ToSingleton();
  binder.Bind<levels::LevelCompleting>().ToSingleton();
  binder.Bind<levels::LevelCompleted>().ToSingleton();
  binder.Bind<::ui::WindowOpening>().ToSingleton();
  binder.Bind<::ui::WindowOpened>().ToSingleton();
  binder.Bind<::ui::WindowClosing>().ToSingleton();
  binder.Bind<::ui::WindowClosed>().ToSingleton();
  binder.Bind<::ui::UiBuilder>().ToSingleton();
  presentation::testing_support::BindWindowServices(
      binder, std::make_shared<presentation::testing_support::SettingSwitches>(),
      std::make_shared<presentation::testing_support::CoinPurse>());
  content::BuildUiCanvas(world, world.scenes().CreateScene("Game"));
  binder.GetInstance<::ui::UiBuilder>()->CreateWindow<presentation::LevelCompletedWindow>();
}

}  // namespace engine::bench
