/*
 * Turns the command line into one run and returns its exit status. The resources folder and build
 * type go in as defaults before the arguments are parsed, and the modes are then tried in a fixed
 * order: a status already settled by parsing, the icon, level validation, the headless run and
 * last the window. Only the last needs a display, so the display check comes after the others.
 */
#include <iostream>
#include <string>

#include <fmt/core.h>

#include "app/command_line.h"
#include "app/display_detection.h"
#include "app/headless_run.h"
#include "app/icon_art.h"
#include "app/resource_location.h"
#include "app/validate_levels.h"
#include "app/windowed_run.h"
#include "engine/render/png_file.h"

namespace {

int WriteIcon(const std::string& file) {
  constexpr int kIconPx = 128;
  std::string whyNot;
  if (engine::WritePng(file, kIconPx, kIconPx, vorpelquist::DrawIcon(kIconPx), whyNot)) return 0;
  fmt::print(stderr, "vorpelquist: {}\n", whyNot);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  vorpelquist::CommandLine defaults;
  // An installed game reads the files installed beside it; a build tree's, the source tree's.
  defaults.options.resourcesDir = vorpelquist::ResourcesFolder(vorpelquist::ThisExecutable(), VQ_RESOURCES_DIR);
  defaults.options.buildType = VQ_RELEASE_BUILD ? core::BuildType::Release : core::BuildType::Debug;
  const vorpelquist::CommandLine line =
      vorpelquist::ParseCommandLine(argc, argv, std::move(defaults), vorpelquist::FrontEnd::Desktop);
  if (line.exitStatus) return *line.exitStatus;
  const auto& options = line.options;
  const auto& windowed = line.windowed;

  if (!line.iconFile.empty()) return WriteIcon(line.iconFile);
  if (line.validateLevels) return vorpelquist::ValidateLevels(options.resourcesDir, std::cout, std::cerr);
  if (line.headless) return vorpelquist::RunHeadless(options);
  // A plain run without a display goes on headless with the same options, while one that asks for
  // a screenshot ends with status 1.
  if (!vorpelquist::EnvironmentHasDisplay()) {
    if (windowed.screenshot) {
      fmt::print(stderr, "vorpelquist: --screenshot needs a display (neither DISPLAY nor WAYLAND_DISPLAY is set, or "
                         "SDL_VIDEODRIVER draws nowhere); run it under xvfb-run\n");
      return 1;
    }
    fmt::print("vorpelquist: no display (no DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER draws nowhere): running headless\n");
    return vorpelquist::RunHeadless(options);
  }
  return vorpelquist::RunWindowed(options, windowed);
}
