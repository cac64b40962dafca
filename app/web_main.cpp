#include <utility>

#include "app/browser_run.h"
#include "app/command_line.h"

// The browser build's entry: the page turns its address's query (`?seed=7&autoplay=1`) into these
// arguments. main returns once the game runs; the page's animation frames carry it on.
int main(int argc, char** argv) {
  vorpelquist::CommandLine defaults;
  defaults.options.resourcesDir = "/resources";  // where the page's preloaded data puts them
  defaults.options.dataDir = "/data";            // the browser's IndexedDB, mounted before main
  defaults.options.buildType = VQ_RELEASE_BUILD ? core::BuildType::Release : core::BuildType::Debug;
  const vorpelquist::CommandLine line =
      vorpelquist::ParseCommandLine(argc, argv, std::move(defaults), vorpelquist::FrontEnd::Page);
  if (line.exitStatus) return *line.exitStatus;
  return vorpelquist::StartInBrowser(line.options);
}
