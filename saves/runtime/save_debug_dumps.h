#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace saves {

// A developer option: the save loaded at start and every save written, as indented JSON text,
// in "savefile.loaded.json" and "savefile.unpacked.json" of the data folder. Off unless asked for.
class SaveDebugDumps {
 public:
  SaveDebugDumps() = default;  // off
  explicit SaveDebugDumps(std::filesystem::path dataFolder) : folder(std::move(dataFolder)), enabled(true) {}

  // Both make the text with `jsonText` only when enabled. A dump is never more than a developer's
  // aid: when the text cannot be made (a name that is not UTF-8) or written, they log the warning
  // "Could not write the save dump: {0}" and return. Safe from any thread.
  void DumpLoaded(const std::function<std::string()>& jsonText) const { Dump("savefile.loaded.json", jsonText); }
  void DumpWritten(const std::function<std::string()>& jsonText) const { Dump("savefile.unpacked.json", jsonText); }

 private:
  void Dump(std::string_view fileName, const std::function<std::string()>& jsonText) const;

  std::filesystem::path folder;
  bool enabled = false;
};

}  // namespace saves
