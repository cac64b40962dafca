#pragma once

#include <atomic>
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Resources;
}

namespace saves {

// The settings record "Settings/SerializationVersion".
struct SerializationVersion {
  std::int32_t currentVersion = 8;
  std::int32_t minimumVersion = 8;
};
void from_json(const nlohmann::json& json, SerializationVersion& record);

// The process-wide serialization versions: the version this build writes and the oldest it
// reads. Read from any thread (saves are written on a worker).
class Serialization {
 public:
  // Reads the record once at start. Without the record both versions are 0, which the saves
  // module's verification reports. Throws engine::ResourceError for a malformed record.
  static void Load(const engine::Resources& resources);

  static bool HasRecord() { return recordFound.load(std::memory_order_relaxed); }
  static std::int32_t CurrentVersion() { return current.load(std::memory_order_relaxed); }
  static std::int32_t MinimumVersion() { return minimum.load(std::memory_order_relaxed); }

  static constexpr const char* kRecordPath = "Settings/SerializationVersion";

 private:
  static inline std::atomic<bool> recordFound{false};
  static inline std::atomic<std::int32_t> current{0};
  static inline std::atomic<std::int32_t> minimum{0};
};

}  // namespace saves
