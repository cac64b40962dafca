#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace saves {

// A developer option: the save loaded at start and every save written, as indented JSON text,
// in "savefile.loaded.json" and "savefile.unpacked.json" of the data folder. Off unless asked
// for: for the whole run (the command line's --dump-saves), or from the debug panel's option.
class SaveDebugDumps {
 public:
  SaveDebugDumps() = default;  // no folder: never writes
  // `wholeRun`: on for the whole run, whatever the option says.
  explicit SaveDebugDumps(std::filesystem::path dataFolder, bool wholeRun = true)
      : folder(std::move(dataFolder)), wholeRun(wholeRun) {}

  // The debug panel's switch; any thread may be writing a dump meanwhile.
  void SetOption(bool on) { option = on; }
  bool enabled() const { return !folder.empty() && (wholeRun || option); }

  // Both make the text with `jsonText` only when enabled. A dump is never more than a developer's
  // aid: when the text cannot be made (a name that is not UTF-8) or written, they log the warning
  // "Could not write the save dump: {0}" and return. Safe from any thread.
  void DumpLoaded(const std::function<std::string()>& jsonText) const { Dump("savefile.loaded.json", jsonText); }
  void DumpWritten(const std::function<std::string()>& jsonText) const { Dump("savefile.unpacked.json", jsonText); }

 private:
  void Dump(std::string_view fileName, const std::function<std::string()>& jsonText) const;

  std::filesystem::path folder;
  bool wholeRun = false;
  std::atomic<bool> option = false;
};

}  // namespace saves
