#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace saves {

// The save document's header member and its members.
inline constexpr const char* kHeaderMember = "header";
inline constexpr const char* kSaveDateMember = "saveDate";
inline constexpr const char* kVersionMember = "serializationVersion";

// The version in a header: an integer, or the decimal text a version converter writes, within
// 32 bits. Throws SaveReadError for a header that is not an object ("expected object, ...") and
// for a version that is missing, null or otherwise (path "serializationVersion").
std::int32_t ReadSerializationVersion(const nlohmann::ordered_json& header);

}  // namespace saves
