#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace saves {

// A save file comes from outside and is read on the main thread at start, so its size, its
// nesting and the number of values in it are bounded. The game's own saves stay far below.
inline constexpr std::size_t kMaxSaveBytes = 16 * 1024 * 1024;
inline constexpr int kMaxSaveDepth = 100;                 // objects and arrays within the top one
inline constexpr std::size_t kMaxSaveValues = 1'000'000;  // members and elements, all levels

// A save beyond one of the limits: it is not read any further, and is unusable.
class SaveLimitError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  static SaveLimitError TooBig(std::uintmax_t bytes) {
    return SaveLimitError("the save is " + std::to_string(bytes) + " bytes, above the limit of " +
                          std::to_string(kMaxSaveBytes));
  }
  static SaveLimitError TooDeep() {
    return SaveLimitError("the save nests deeper than " + std::to_string(kMaxSaveDepth) + " levels");
  }
  static SaveLimitError TooManyValues() {
    return SaveLimitError("the save holds more than " + std::to_string(kMaxSaveValues) + " values");
  }
};

}  // namespace saves
