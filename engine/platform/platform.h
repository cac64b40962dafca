#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/math/rect.h"
#include "engine/platform/listener_list.h"

namespace engine {

// What the game asks of the device: where to keep its data, which version it is, the screen it
// draws on, and when it is paused or quit. The front end (desktop window, headless run, tests)
// tells it about screen changes, pauses and the quit. Main thread only.
class Platform {
 public:
  // A phone held upright, until a front end says otherwise.
  static constexpr int kHeadlessScreenWidthPx = 1080;
  static constexpr int kHeadlessScreenHeightPx = 1920;
  static constexpr float kHeadlessDpi = 440.0f;

  // `dataFolder` overrides the user's data directory (the executable's --data-dir). The folder is
  // created when missing; throws std::runtime_error naming it when that fails.
  explicit Platform(const std::optional<std::filesystem::path>& dataFolder = std::nullopt);

  // Absolute path of the folder for saves, preferences, logs and caches.
  const std::filesystem::path& PersistentDataPath() const { return dataPath; }

  // The application version, from the CMake project version, e.g. "0.1.0".
  static std::string_view Version();

  int ScreenWidth() const { return screenWidthPx; }    // pixels
  int ScreenHeight() const { return screenHeightPx; }  // pixels
  float Dpi() const { return dpi; }                    // dots per inch
  // The part of the screen free of notches and rounded corners, in pixels, origin bottom left.
  Rect SafeArea() const { return safeArea; }

  // Throws std::invalid_argument unless the sizes and dpi are positive. Screen listeners hear of
  // a change only.
  void SetScreen(int widthPx, int heightPx, float dotsPerInch, Rect safeAreaPx);

  ListenerId AddScreenListener(std::function<void()> listener);
  bool RemoveScreenListener(ListenerId id);

  // Listeners hear `true` when the game goes to the background and `false` when it returns.
  ListenerId AddPauseListener(std::function<void(bool paused)> listener);
  bool RemovePauseListener(ListenerId id);
  ListenerId AddQuitListener(std::function<void()> listener);
  bool RemoveQuitListener(ListenerId id);

  // Delivered only when the state changes: the game starts unpaused.
  void NotifyPause(bool isPaused);
  // Delivered once; later calls do nothing.
  void NotifyQuit();

  bool IsPaused() const { return paused; }
  bool HasQuit() const { return quit; }

 private:
  std::filesystem::path dataPath;
  int screenWidthPx = kHeadlessScreenWidthPx;
  int screenHeightPx = kHeadlessScreenHeightPx;
  float dpi = kHeadlessDpi;
  Rect safeArea{0, 0, kHeadlessScreenWidthPx, kHeadlessScreenHeightPx};
  bool paused = false;
  bool quit = false;
  ListenerList<> screenListeners;
  ListenerList<bool> pauseListeners;
  ListenerList<> quitListeners;
};

}  // namespace engine
