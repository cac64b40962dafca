#pragma once

#include <cstdint>

namespace saves {

// Keeps an older save from replacing a newer one on disk. Saves are encoded on the pool, so
// they may come back out of order; each is numbered when its write starts (in the order the
// saves were made) and committed only while no later one has been. Main thread only.
class SaveWriteOrder {
 public:
  std::uint64_t Number() { return ++numbered; }
  // True when no save after `number` has been committed: the caller commits it now.
  bool MayCommit(std::uint64_t number) {
    if (number < committed) return false;
    committed = number;
    return true;
  }

 private:
  std::uint64_t numbered = 0;
  std::uint64_t committed = 0;
};

}  // namespace saves
