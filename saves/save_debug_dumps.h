#pragma once

#include <filesystem>
#include <string_view>

namespace saves {

// A developer option: the save loaded at start and every save written, as indented JSON text,
// in "savefile.loaded.json" and "savefile.unpacked.json" of the data folder. Off unless asked for.
class SaveDebugDumps {
 public:
  SaveDebugDumps() = default;  // off
  explicit SaveDebugDumps(std::filesystem::path dataFolder) : folder(std::move(dataFolder)), enabled(true) {}

  bool isEnabled() const { return enabled; }
  // Both log a warning when the file cannot be written; safe from any thread.
  void DumpLoaded(std::string_view jsonText) const { Dump("savefile.loaded.json", jsonText); }
  void DumpWritten(std::string_view jsonText) const { Dump("savefile.unpacked.json", jsonText); }

 private:
  void Dump(std::string_view fileName, std::string_view jsonText) const;

  std::filesystem::path folder;
  bool enabled = false;
};

}  // namespace saves
