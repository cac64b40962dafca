#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ui_canvas.h"
#include "content/window_templates.h"
#include "core/di/context.h"
#include "core/di/scoped_connection.h"
#include "engine/input/finger_source.h"
#include "engine/input/touch_input.h"
#include "engine/loop/clock.h"
#include "engine/math/rect.h"
#include "engine/platform/platform.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "levels/level_signals.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/presentation/window_fakes.h"
#include "tests/presentation/window_services.h"
#include "ui/ui_builder.h"
#include "ui/window_signals.h"

namespace presentation::testing_support {

// The game scene's UI canvas (HUD, windows' parents, the background) with the game's window
// templates, in a world on a manual clock at 60 frames a second whose UI takes a real touch
// input's fingers on `platform`'s screen; the window signals and the level signals the windows
// raise are noted in `journal` as they are dispatched.
class WindowTest : public ::testing::Test {
 protected:
  explicit WindowTest(bool buildNow = true) {
    if (buildNow) Build();
  }

  // Sets the screen up (before Build) as a phone's platform would.
  void SetScreen(int width, int height, float dpi, engine::Rect safeArea) {
    platform.SetScreen(width, height, dpi, safeArea);
  }

  void Build() {
    engine::ui::UiSystem::Of(world).Attach(platform, input);
    content::RegisterWindowTemplates(resources->templates());
    context.AttachTo(world);
    auto& binder = context.injectionBinder();
    binder.Bind<engine::World>().ToValue(world);
    binder.Bind<engine::Resources>().ToValue(resources);
    binder.Bind<levels::ILevelProvider>().ToValue(levelNumbers);
    binder.Bind<race::ILevelViewProvider>().ToValue(roads);
    binder.Bind<ui::UiBuilder>().ToSingleton();
    BindWindowServices(binder, settings, purse);
    Note<levels::LevelStarted>("LevelStarted");
    Note<levels::LevelCompleting>("LevelCompleting");
    Note<levels::LevelCompleted>("LevelCompleted");
    Note<levels::LevelFailed>("LevelFailed");
    NoteWindow<ui::WindowOpening>("WindowOpening");
    NoteWindow<ui::WindowOpened>("WindowOpened");
    NoteWindow<ui::WindowClosing>("WindowClosing");
    NoteWindow<ui::WindowClosed>("WindowClosed");
    content::BuildUiCanvas(world, world.scenes().CreateScene("Game"));
    Frame();  // the HUD starts
  }

  template <class W>
  W& Open() {
    return builder().CreateWindow<W>();
  }
  ui::UiBuilder& builder() { return *context.injectionBinder().GetInstance<ui::UiBuilder>(); }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(1.0 / 60);
      world.loop().RunFrame();
    }
  }
  // A person's tap on `button`: down at its centre on the screen for a frame, then lifted.
  void Tap(const engine::ui::Button& button) { Tap(button.gameObject()); }
  // The same on any control: at the centre of `control`'s rect on the screen.
  void Tap(const engine::GameObject& control) {
    finger.Press(1, control.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center());
    Frame();
    finger.Release(1);
    Frame();
  }
  template <class S>
  void Dispatch() {
    context.injectionBinder().GetInstance<S>()->Dispatch();
  }

  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : journal) n += e == entry;
    return n;
  }

  engine::testing::TempFolder dataFolder;
  engine::testing::TempFolder resourceFolder;
  engine::Platform platform{dataFolder.Path()};
  std::shared_ptr<engine::Resources> resources = std::make_shared<engine::Resources>(resourceFolder.Path());
  engine::ManualClock clock;
  engine::World world{clock};
  engine::TouchInput input{world.loop(), platform};
  engine::FingerSource finger{input};
  std::shared_ptr<NumberedLevels> levelNumbers = std::make_shared<NumberedLevels>();
  std::shared_ptr<RoadsOnly> roads = std::make_shared<RoadsOnly>();
  std::shared_ptr<SettingSwitches> settings = std::make_shared<SettingSwitches>();
  std::shared_ptr<CoinPurse> purse = std::make_shared<CoinPurse>();
  std::vector<std::string> journal;  // before the world: its windows report while it goes
  di::Context context;
  std::vector<di::ScopedConnection> connections;  // go before the signals they listen to

 private:
  template <class S>
  void Note(const char* name) {
    auto& binder = context.injectionBinder();
    binder.Bind<S>().ToSingleton();
    connections.push_back(binder.GetInstance<S>()->Connect([this, name] { journal.emplace_back(name); }));
  }
  template <class S>
  void NoteWindow(const char* name) {
    auto& binder = context.injectionBinder();
    binder.Bind<S>().ToSingleton();
    connections.push_back(binder.GetInstance<S>()->Connect([this, name](ui::Window<>* window) {
      journal.push_back(std::string(name) + " " + window->DisplayName());
    }));
  }
};

}  // namespace presentation::testing_support
