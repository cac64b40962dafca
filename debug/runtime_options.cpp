/*
 * Appends an option, then initialises it through the list's pointer, the argument having been
 * moved from.
 */
#include "debug/runtime_options.h"

#include <utility>

namespace debug {

void RuntimeOptions::AddOption(std::shared_ptr<RuntimeOption> option) {
  if (!option || build->IsRelease()) return;
  options.push_back(std::move(option));
  options.back()->Init(*preferences);
}

}  // namespace debug
