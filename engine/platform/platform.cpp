/*
 * Holds the device state and passes changes on to listeners. Screen, pause and quit follow one
 * pattern: a call that changes nothing returns early, otherwise the new state is stored first and
 * then delivered, so a listener that queries the object sees the new values. The data folder is
 * settled once, in the constructor.
 */
#include "engine/platform/platform.h"

#include <stdexcept>
#include <utility>

#include <fmt/core.h>

#include "engine/platform/data_directory.h"

namespace engine {

Platform::Platform(const std::optional<std::filesystem::path>& dataFolder)
    : dataPath(PrepareDataDirectory(dataFolder ? *dataFolder : UserDataDirectory())) {}

std::string_view Platform::Version() { return VQ_VERSION; }

void Platform::SetScreen(int widthPx, int heightPx, float dotsPerInch, Rect safeAreaPx) {
  // The dpi test is negated so that NaN, which compares false with everything, is rejected as
  // well.
  if (widthPx <= 0 || heightPx <= 0 || !(dotsPerInch > 0.0f))
    throw std::invalid_argument(
        fmt::format("Platform::SetScreen expects a positive size and dpi, got {}x{} at {} dpi",
                    widthPx, heightPx, dotsPerInch));
  // Repeating the starting values, 1080x1920 at 440 dpi with a full-screen safe area, therefore
  // notifies no one.
  if (widthPx == screenWidthPx && heightPx == screenHeightPx && dotsPerInch == dpi &&
      safeAreaPx == safeArea)
    return;
  screenWidthPx = widthPx;
  screenHeightPx = heightPx;
  dpi = dotsPerInch;
  safeArea = safeAreaPx;
  screenListeners.Deliver();
}

ListenerId Platform::AddScreenListener(std::function<void()> listener) {
  return screenListeners.Add(std::move(listener));
}
bool Platform::RemoveScreenListener(ListenerId id) { return screenListeners.Remove(id); }

ListenerId Platform::AddPauseListener(std::function<void(bool paused)> listener) {
  return pauseListeners.Add(std::move(listener));
}
bool Platform::RemovePauseListener(ListenerId id) { return pauseListeners.Remove(id); }

ListenerId Platform::AddQuitListener(std::function<void()> listener) {
  return quitListeners.Add(std::move(listener));
}
bool Platform::RemoveQuitListener(ListenerId id) { return quitListeners.Remove(id); }

void Platform::NotifyPause(bool isPaused) {
  if (isPaused == paused) return;
  paused = isPaused;
  pauseListeners.Deliver(isPaused);  // a copy: a listener may pause or resume again
}

void Platform::NotifyQuit() {
  if (quit) return;
  // Set before delivering, so a listener that calls NotifyQuit again returns at the check above
  // instead of starting a second delivery.
  quit = true;
  quitListeners.Deliver();
}

}  // namespace engine
