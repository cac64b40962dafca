#pragma once

#include <cstdint>
#include <string>

#include "engine/resources/resources.h"
#include "saves/model/serialization.h"
#include "tests/engine/platform/temp_folder.h"

namespace saves::testing {

// Loads the serialization versions from a record written for the test.
inline void UseVersions(std::int32_t current, std::int32_t minimum) {
  engine::testing::TempFolder folder;
  folder.Write("Settings/SerializationVersion.json", R"({"currentVersion": )" + std::to_string(current) +
                                                         R"(, "minimumVersion": )" + std::to_string(minimum) + "}");
  Serialization::Load(engine::Resources(folder / ""));
}

}  // namespace saves::testing
