/*
 * Reads the version out of a save header for both the parser and the converters. Text is accepted
 * beside integers because IncrementalSaveConverter::Convert stamps text, which the next converter
 * and the parser must read again.
 */
#include "saves/model/serialization_header_json.h"

#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/json/json_scalars.h"
#include "saves/model/save_read_error.h"

namespace saves {

std::int32_t ReadSerializationVersion(const nlohmann::ordered_json& header) {
  if (!header.is_object()) engine::ThrowWrongKind("object", header);
  const auto version = header.find(kVersionMember);
  if (version == header.end() || version->is_null()) throw SaveReadError(kVersionMember, "missing");
  std::int32_t read = 0;
  if (version->is_string()) {
    const auto& text = version->get_ref<const std::string&>();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    // The whole text must be one number in range: "9" gives 9, while "9a" stops before its end and
    // "3000000000" overflows 32 bits, so both are refused.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
      throw SaveReadError(kVersionMember, version->dump() + " is not a 32-bit integer version");
    return read;
  }
  engine::ReadWithin(kVersionMember, [&] { engine::ReadInteger(*version, read); });
  return read;
}

}  // namespace saves
