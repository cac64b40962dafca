#pragma once

#include <optional>
#include <string>

#include "app/headless_run.h"
#include "app/windowed_run.h"

namespace vorpelquist {

// Where the game runs, which decides the options that make sense.
enum class FrontEnd {
  Desktop,  // a window, or headless: every option
  Page,     // a browser page: no files of the machine, no window of its own
};

// What the command line asks for.
struct CommandLine {
  RunOptions options;
  WindowedOptions windowed;
  bool headless = false;
  bool validateLevels = false;
  std::string iconFile;  // --write-icon: draw the icon to this PNG file and stop
  // Set when the parse itself ends the program (--help, a bad or refused option): its status,
  // with the help or the reason already printed.
  std::optional<int> exitStatus;
};

// Parses `argv` over `defaults` (the resources folder and build type of this build). On the
// desktop every option is taken; in a page the options that name the machine's files or a window
// (--headless, --data-dir, --window, --screenshot ...) are refused with a line saying why, and are
// left out of the help.
CommandLine ParseCommandLine(int argc, const char* const* argv, CommandLine defaults, FrontEnd frontEnd);

}  // namespace vorpelquist
