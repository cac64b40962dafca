#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace saves {

// BSON 1.1, the published binary JSON format, over JSON trees. Trees are ordered_json so a
// document keeps its member order both ways. Types: object <-> embedded document, array <->
// array, string <-> UTF-8 string, integer -> int32 when it fits and int64 otherwise (both read
// back as integers), floating point <-> double, boolean, null.
//
// Date-times: JSON has none, so a UTC date-time is the object {"$date": <integer milliseconds
// since the Unix epoch>} with no other member. Such a value is written as the BSON UTC
// date-time type, and that type reads back as such an object. (An object of any other shape,
// "$date" member or not, is an ordinary document.)

// Malformed BSON, or a tree that has no BSON form.
class BsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws BsonError when the top is not an object, a member name contains a NUL, an integer is
// above the int64 range, or a value is binary.
std::vector<std::uint8_t> EncodeBson(const nlohmann::ordered_json& document);

// Reads exactly one document that fills `bytes`, in time linear in its size. Throws BsonError,
// naming the offset, for lengths that do not add up, missing terminators, unknown type bytes,
// booleans other than 0 and 1, or trailing bytes, and SaveLimitError (saves/format/save_limits.h) for
// nesting deeper than kMaxSaveDepth or more than kMaxSaveValues values. Never reads past
// `bytes`. A member name that occurs twice keeps its first place and its last value.
nlohmann::ordered_json DecodeBson(std::span<const std::uint8_t> bytes);

}  // namespace saves
