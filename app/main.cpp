#include <iostream>
#include <map>

#include <CLI/CLI.hpp>

#include "app/exit_signals.h"
#include "app/headless_run.h"
#include "app/validate_levels.h"

int main(int argc, char** argv) {
  vorpelquist::RunOptions options;
  options.resourcesDir = VQ_RESOURCES_DIR;
  options.buildType = VQ_RELEASE_BUILD ? core::BuildType::Release : core::BuildType::Debug;
  bool headless = false;
  bool validateLevels = false;

  CLI::App cli{"Vorpelquist: a one-finger racing game. There is no window yet: the game always runs headless."};
  cli.add_flag("--headless", headless, "Run without a window (the only mode until the window lands)");
  cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--exit-on", options.exitOn, "Stop with status 0 right after the first dispatch of SIGNAL")
      ->check(CLI::IsMember(vorpelquist::ExitSignalNames()));
  cli.add_flag("--realtime", options.realtime,
               "Pace frames to the wall clock. Runs bounded by --frames, --exit-on or --levels are otherwise "
               "simulated as fast as the CPU allows, sleeping while they only wait for the network; "
               "unbounded runs are always paced");
  cli.add_option("--data-dir", options.dataDir,
                 "Folder for preferences, the save and the log (default: the user's data directory). "
                 "One game runs per folder: a second copy on it stops with status 1");
  cli.add_option("--resources", options.resourcesDir, "The game's data files")->capture_default_str();
  cli.add_option("--remote-config", options.remoteConfigUrl,
                 "URL of the remote configuration (default: the one in Settings/RemoteConfigSettings, none)");
  const std::map<std::string, core::BuildType> buildTypes{{"Debug", core::BuildType::Debug},
                                                          {"Release", core::BuildType::Release}};
  cli.add_option("--build-type", options.buildType, "Debug or Release (default: how it was built)")
      ->transform(CLI::CheckedTransformer(buildTypes, CLI::ignore_case));
  cli.add_flag("--dump-saves", options.dumpSaves,
               "Write the save loaded at start to savefile.loaded.json and each save written to "
               "savefile.unpacked.json in the data folder, as JSON text");
  cli.add_option("--seed", options.seed, "Seed of the game's random generator (default 0)");
  cli.add_flag("--validate-levels", validateLevels,
               "Check the level configurations against the area files, print the report and stop: status 1 "
               "when it has an error");
  cli.footer("Exit status: 0 when the run ends as asked; 1 when the game cannot start (the reason is the last "
             "line), another copy is running with the data folder, --exit-on's signal never came, an "
             "autoplayed race never ended, the report cannot be written, or --validate-levels found an error.");
  auto* autoplay = cli.add_flag("--autoplay", options.autoplay,
                                 "An autopilot plays: it taps play and each result's continue on the windows and "
                                 "steers the player with a finger in the steering band");
  const std::map<std::string, vorpelquist::AutoplayMode> autoplayModes{{"steer", vorpelquist::AutoplayMode::Steer},
                                                                       {"idle", vorpelquist::AutoplayMode::Idle}};
  cli.add_option("--autoplay-mode", options.autoplayMode,
                 "steer (default), or idle: the autopilot taps the windows' buttons but never steers")
      ->transform(CLI::CheckedTransformer(autoplayModes, CLI::ignore_case))
      ->option_text("steer|idle")
      ->needs(autoplay);
  cli.add_option("--levels", options.levels, "Stop after N races (the autopilot's; needs --autoplay)")
      ->check(CLI::PositiveNumber)
      ->needs(autoplay);
  cli.add_option("--report", options.report,
                 "Write one JSON line per race to FILE as its result window opens (needs --autoplay); an "
                 "existing file is replaced")
      ->needs(autoplay);
  CLI11_PARSE(cli, argc, argv);
  if (validateLevels) return vorpelquist::ValidateLevels(options.resourcesDir, std::cout, std::cerr);
  if (options.frames < 0 && !options.exitOn && options.levels < 0) options.realtime = true;
  return vorpelquist::RunHeadless(options);
}
