#pragma once

#include <cstdint>

#include "saves/format/save_time.h"
#include "saves/model/serialization.h"

namespace saves {

// The save document's "header": when the save was made and by which serialization version.
struct SerializationHeader {
  explicit SerializationHeader(SaveTime saveTimestamp)
      : SaveTimestamp(saveTimestamp), Version(Serialization::CurrentVersion()) {}

  SaveTime SaveTimestamp;  // "saveDate"
  std::int32_t Version;    // "serializationVersion"
};

}  // namespace saves
