#include <CLI/CLI.hpp>

#include "app/headless_run.h"

int main(int argc, char** argv) {
  vorpelquist::RunOptions options;
  CLI::App cli{"Vorpelquist: a one-finger racing game. There is no window yet: the game runs headless."};
  cli.add_option("--frames", options.frames,
                 "Stop after N frames, simulated as fast as the CPU allows (default: run until Ctrl+C)")
      ->check(CLI::NonNegativeNumber);
  cli.add_flag("--realtime", options.realtime,
               "Pace frames to the wall clock (the default when no --frames limit is given)");
  cli.add_option("--data-dir", options.dataDir,
                 "Folder for preferences and the log (default: the user's data directory)");
  cli.add_option("--seed", options.seed, "Seed of the game's random generator (default 0)");
  CLI11_PARSE(cli, argc, argv);
  if (options.frames < 0) options.realtime = true;
  return vorpelquist::RunHeadless(options);
}
