/*
 * Builds a small world in which the window framework can run, with sample windows for tests to
 * open. The constructor binds the world and resources, runs the UI module's installer, creates the
 * canvas root, registers templates and then listens to the window signals. From then on, the
 * builder instantiates windows from those templates under the root, and each signal adds a line to
 * `events`. Time moves only when a test steps frames, at a fixed 20 per second.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/context.h"
#include "core/di/scoped_connection.h"
#include "engine/log/capture.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_fixture.h"
#include "ui/info_pop_up.h"
#include "ui/ui_background.h"
#include "ui/ui_builder.h"
#include "ui/ui_installer.h"
#include "ui/ui_root.h"
#include "ui/window.h"
#include "ui/window_signals.h"

namespace ui::testing_support {

// Counts what the window hears of its own life.
class PlainWindow : public Window<> {
 public:
  // The name does three jobs: it is the template's key after "UI/", the name of the object made
  // from it and so the text in `events`.
  static constexpr std::string_view kName = "PlainWindow";
  int openedCalls = 0;
  int beforeClosingCalls = 0;

 protected:
  void OnWindowOpened() override { ++openedCalls; }
  void BeforeClosing() override { ++beforeClosingCalls; }
};

class PopWindow : public Window<> {
 public:
  static constexpr std::string_view kName = "PopWindow";
  bool IsPopup() const override { return true; }
};

// Closes on a background click and has a transparent background, so tests can check that an
// invisible background still takes input.
class BackWindow : public Window<> {
 public:
  static constexpr std::string_view kName = "BackWindow";
  bool CloseOnBackgroundClick() const override { return true; }
  bool TransparentBack() const override { return true; }
};

// Answers true to both questions, so that a test can see which one wins.
class StaticWindow : public Window<> {
 public:
  static constexpr std::string_view kName = "StaticWindow";
  bool IsStatic() const override { return true; }
  bool CloseOnBackgroundClick() const override { return true; }
};

struct ScoreOptions : IWindowOptions {
  int score = 0;
};
// Exists to be the wrong type for ScoreWindow.
struct OtherOptions : IWindowOptions {};

class ScoreWindow : public Window<ScoreOptions> {
 public:
  static constexpr std::string_view kName = "ScoreWindow";
  std::vector<int> prepared;  // the score of each Prepare

 protected:
  void Prepare() override { prepared.push_back(Options()->score); }
};

// The fixture registers no template for it, so asking for it exercises the failure path.
class MissingWindow : public Window<> {
 public:
  static constexpr std::string_view kName = "MissingWindow";
};

// A world with a canvas holding the Local UI root (its windows and pop-ups parents and a
// background template), resources with the test windows' templates, and a context holding the
// UI module's bindings, attached to the world. Every window signal is noted in `events` as
// "opening PlainWindow", "closed PlainWindow", ...
class UiFrameworkTest : public engine::ui::testing_support::UiTest {
 protected:
  UiFrameworkTest() {
    world.loop().SetTargetFrameRate(kFramesPerSecond);
    // The order matters: world and resources are bound before the installer runs, and Note() comes
    // last because it fetches signals that the installer binds.
    auto& binder = context.injectionBinder();
    binder.Bind<engine::World>().ToValue(world);
    binder.Bind<engine::Resources>().ToValue(resources);
    installer.ContextInstaller()->ExecuteAfterBind(binder, context.commandBinder());
    context.AttachTo(world);
    MakeRoot();
    Register<PlainWindow>();
    Register<PopWindow>();
    Register<BackWindow>();
    Register<StaticWindow>();
    Register<ScoreWindow>();
    // InfoPopUp writes to a label it holds by pointer, so its template has to create one and set
    // `text`.
    Register<InfoPopUp>([](engine::GameObject& root, InfoPopUp& popUp) {
      auto& label = root.world().Create("Label", &root.transform());
      label.AddComponent<engine::ui::RectTransform>();
      popUp.text = &label.AddComponent<engine::ui::Text>();
    });
    Note<WindowOpening>("opening");
    Note<WindowOpened>("opened");
    Note<WindowClosing>("closing");
    Note<WindowClosed>("closed");
  }

  // One frame is 0.05 s. Advance() rounds to the nearest frame: 0.15 s gives 0.15 * 20 + 0.5 =
  // 3.5, cut to 3 frames.
  static constexpr int kFramesPerSecond = 20;

  // Registers W's template "UI/" + W::kName: a stretched rect holding W and an image child;
  // `dress` adds what a test needs.
  template <class W>
  void Register(std::function<void(engine::GameObject&, W&)> dress = {}) {
    const std::string name(W::kName);
    // `dress` is captured by value, because the template keeps this function and runs it whenever
    // a window is made, long after Register() has returned.
    resources.templates().Register("UI/" + name, engine::Template(name, [dress](engine::GameObject& root) {
                                     root.AddComponent<engine::ui::RectTransform>().Stretch();
                                     auto& window = root.AddComponent<W>();
                                     auto& panel = root.world().Create("Panel", &root.transform());
                                     // The panel is smaller than the stretched root, which leaves
                                     // room around it where a tap reaches the background.
                                     panel.AddComponent<engine::ui::RectTransform>().SetSizeDelta({200, 200});
                                     panel.AddComponent<engine::ui::Image>();
                                     if (dress) dress(root, window);
                                   }));
  }

  UiBuilder& builder() { return *context.injectionBinder().GetInstance<UiBuilder>(); }
  template <class S>
  S& signal() { return *context.injectionBinder().GetInstance<S>(); }

  // The frames that fill `seconds` of game time.
  void Advance(double seconds) { Frame(static_cast<int>(seconds * kFramesPerSecond + 0.5)); }

  std::vector<UiBackground*> Backgrounds() { return world.FindObjectsOfType<UiBackground>(); }
  engine::Vector2 ScreenCentre() { return engine::ui::UiSystem::Of(world).ScreenSize() * 0.5f; }

  // Signals in the order they were sent; tests compare the whole list or its ends.
  std::vector<std::string> events;
  engine::ScopedLogCapture log;
  engine::Resources resources{dataFolder.Path()};
  di::Context context;
  UiInstaller installer;
  // Set by MakeRoot(); the canvas object in the world owns it.
  UiRoot* root = nullptr;

 private:
  void MakeRoot() {
    auto& canvasObject = world.Create("Canvas");
    canvasObject.AddComponent<engine::ui::Canvas>();
    root = &canvasObject.AddComponent<UiRoot>();
    auto& windows = world.Create("Windows", &canvasObject.transform());
    windows.AddComponent<engine::ui::RectTransform>().Stretch();
    // Created after Windows under the same canvas, so pop-ups come later in sibling order and are
    // drawn over ordinary windows.
    auto& popUps = world.Create("PopUps", &canvasObject.transform());
    popUps.AddComponent<engine::ui::RectTransform>().Stretch();
    root->SetWindowsParent(&windows.transform());
    root->SetPopUpsParent(&popUps.transform());
    // The builder's background template: the image fills the parent and the button on the same
    // object receives the click.
    root->SetBack(engine::Template("Back", [](engine::GameObject& back) {
      back.AddComponent<engine::ui::RectTransform>().Stretch();
      back.AddComponent<engine::ui::Image>();
      back.AddComponent<engine::ui::Button>();
      back.AddComponent<UiBackground>();
    }));
  }

  template <class S>
  void Note(std::string what) {
    // The returned connection is kept in `connections`, since dropping it would disconnect the
    // listener at once. `what` is copied into the lambda because the parameter ends with this
    // call.
    connections.push_back(signal<S>().Connect([this, what](Window<>* const& window) {
      events.push_back(what + " " + window->gameObject().name());
    }));
  }

  // Declared last and so destroyed first: the listeners, which write to `events` through `this`,
  // are disconnected before `events` and the context go.
  std::vector<di::ScopedConnection> connections;
};

}  // namespace ui::testing_support
