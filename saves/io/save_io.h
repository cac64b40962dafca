#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/task.h"

namespace saves {

// Where the packed save bytes come from. `key` names the save for stores that hold several; a
// store with a single save ignores it.
class ISaveIoReader {
 public:
  virtual ~ISaveIoReader() = default;
  // The stored bytes, or nothing when no save is stored.
  virtual engine::Task<std::optional<std::vector<std::uint8_t>>> Read(const std::string& key) = 0;
};

// Where the packed save bytes go.
class ISaveIoWriter {
 public:
  virtual ~ISaveIoWriter() = default;
  // True once the bytes are stored; false when they could not be (the failure is logged).
  virtual engine::Task<bool> Write(const std::vector<std::uint8_t>& data, const std::string& key) = 0;
};

class ISaveIoWorker : public ISaveIoReader, public ISaveIoWriter {};

}  // namespace saves
