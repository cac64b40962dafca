#pragma once

#include <filesystem>
#include <optional>

#include "app/headless_run.h"
#include "app/window_options.h"

namespace vorpelquist {

// Where Debian's fonts-dejavu-core puts the fonts the UI's text is set in.
inline constexpr const char* kDefaultFontFolder = "/usr/share/fonts/truetype/dejavu";

struct WindowedOptions {
  WindowSize window;
  SafeAreaInsets safeArea;
  std::filesystem::path fontFolder = kDefaultFontFolder;
  // Renders frame `screenshotFrame` (the one after that many have run, at screenshotFrame / 60
  // game seconds) to this PNG file and stops. The run is then on the manual clock, 1/60 s a
  // frame, in a hidden window with no sound, so the picture is the same on any machine.
  std::optional<std::filesystem::path> screenshot;
  int screenshotFrame = 0;
};

// Opens the window, the audio device and the game, and runs it; returns the exit status. Falls
// back to the headless run where SDL's video has no display to show the window on.
int RunWindowed(RunOptions options, const WindowedOptions& windowed);

}  // namespace vorpelquist
