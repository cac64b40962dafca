#include "engine/prefs/damaged_file.h"

#include <string>

namespace engine {
namespace {

std::filesystem::path DamagedName(const std::filesystem::path& file, int number) {
  std::filesystem::path name = file;
  name += ".damaged";
  if (number > 1) name += "." + std::to_string(number);
  return name;
}

}  // namespace

std::filesystem::path KeepDamagedFile(const std::filesystem::path& file) {
  std::filesystem::path copy = DamagedName(file, 1);
  // Only the main thread writes the data folder, so a name found free stays free until the rename.
  for (int number = 2; std::filesystem::exists(std::filesystem::symlink_status(copy)); ++number)
    copy = DamagedName(file, number);
  std::filesystem::rename(file, copy);
  return copy;
}

}  // namespace engine
