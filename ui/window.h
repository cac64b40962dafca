#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "core/di/injectable.h"
#include "core/di/type_key.h"
#include "engine/math/vector3.h"
#include "engine/platform/listener_list.h"
#include "engine/scene/ref.h"
#include "ui/ui_element.h"
#include "ui/ui_fader.h"
#include "ui/window_fwd.h"
#include "ui/window_options.h"
#include "ui/window_signals.h"

namespace ui {

// A window: made by the UiBuilder from the template "UI/" + its class's kName (every window class
// declares `static constexpr std::string_view kName = "HomeWindow";`), shown, hidden and closed
// through its fader, announcing each step with the window signals.
// States: opening (Show until the fade-in ends), open, hidden (after Hide's fade-out), closing
// (Close until the fade-out ends), gone (its object destroyed at the end of that frame).
template <>
class Window<void> : public UiElement {
 public:
  // The fader: the UiFader on this object, or a DefaultFader added there; chosen once.
  void Awake() override;

  // Activates the object, dispatches WindowOpening and fades in; then IsHidden is false, Opened
  // is raised, OnWindowOpened runs and WindowOpened is dispatched.
  void Show();
  // Fades out and deactivates the object; no signal, and the window stays in the builder's list.
  virtual void Hide();
  // Unless static or already closing: BeforeClosing, WindowClosing, Closing (the builder lets it go and
  // destroys its background), the fade-out, then Closed, WindowClosed and the object destroyed.
  void Close();
  // The typed show; a window that is not a Window<T> only logs that it takes no options.
  virtual void ShowWithOptions(std::shared_ptr<IWindowOptions> options);
  // Places the window over a world point (metres), seen by the main camera.
  void AnchorToPoint(const engine::Vector3& anchor);

  virtual bool CloseOnBackgroundClick() const { return false; }
  virtual bool TransparentBack() const { return false; }
  virtual bool IsStatic() const { return false; }  // a static window ignores Close
  virtual bool IsPopup() const { return false; }   // pop-ups go under the root's pop-up parent
  virtual void OnBackPressed() {}

  bool ShowBack() const { return showBackground; }  // set on the template: always a background
  void SetShowBackground(bool value) { showBackground = value; }
  UiFader& Fader();

  // Raised as the named step happens; a listener may close or destroy the window.
  engine::ListenerList<>& Opened() { return opened; }
  engine::ListenerList<>& Closing() { return closing; }
  engine::ListenerList<>& Closed() { return closed; }

  // The object's name, for the log.
  const std::string& DisplayName() const;
  // True once the window dropped itself while it showed: the builder does not list it.
  bool IsDiscarded() const { return discarded; }
  bool IsClosing() const { return isClosing; }  // Close has begun

 protected:
  virtual void OnWindowOpened() {}
  virtual void BeforeClosing() {}
  // Drops the window at once, without closing it: no closing signal, no fade; it is deactivated
  // now and destroyed at the end of the frame.
  void Discard();

  di::Inject<WindowOpening> windowOpening{this};
  di::Inject<WindowOpened> windowOpened{this};
  di::Inject<WindowClosing> windowClosing{this};
  di::Inject<WindowClosed> windowClosed{this};

 private:
  // What follows the fades; each step may destroy the window.
  void FinishOpening();
  void FinishClosing();

  bool showBackground = false;
  bool discarded = false;
  bool isClosing = false;
  engine::Ref<UiFader> fader;
  engine::ListenerList<> opened;
  engine::ListenerList<> closing;
  engine::ListenerList<> closed;
};

namespace detail {
// "Error while opening window {0}: options must have type {1} but have {2}".
void LogWrongOptions(const Window<>& window, const std::string& expected, const IWindowOptions& given);
}  // namespace detail

// A window shown with options of type T: ShowWithOptions keeps them in Options(), shows the
// window, then lets Prepare fill it from them.
template <class T>
class Window : public Window<> {
  static_assert(std::is_base_of_v<IWindowOptions, T>, "Window<T> takes options deriving from IWindowOptions");

 public:
  void ShowWithOptions(std::shared_ptr<IWindowOptions> given) override {
    std::shared_ptr<T> typed;
    if (!TryGetTypedOptions(std::move(given), typed)) return;
    options = std::move(typed);
    Show();
    Prepare();
  }

  // Empty options become DefaultOptions(); options of another type are logged and refused.
  bool TryGetTypedOptions(std::shared_ptr<IWindowOptions> given, std::shared_ptr<T>& typed) {
    if (!given) given = DefaultOptions();
    typed = std::dynamic_pointer_cast<T>(given);
    if (typed) return true;
    detail::LogWrongOptions(*this, di::ShortName(di::TypeName<T>()), *given);
    return false;
  }

  // What the window was last shown with; empty until ShowWithOptions.
  const std::shared_ptr<T>& Options() const { return options; }

  virtual std::shared_ptr<T> DefaultOptions() const { return std::make_shared<T>(); }
  virtual bool ViewModelRequired() const { return true; }

 protected:
  // Fills the window from Options().
  virtual void Prepare() = 0;

 private:
  std::shared_ptr<T> options;
};

}  // namespace ui
