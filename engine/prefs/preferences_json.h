#pragma once

#include <string>
#include <string_view>

#include "engine/prefs/preference_value.h"

namespace engine {

// The preferences file's text: a JSON object with ints as JSON integers, floats as JSON floats
// (3.0, never 3) and texts as strings, so each value reads back as the kind it was stored as.
// Invalid UTF-8 in keys or texts is written as U+FFFD.
std::string EncodePreferences(const PreferenceValues& values);

// The values in a preferences file's text. Throws std::runtime_error saying what is wrong when
// it is not JSON, not an object, or holds a value of another kind (true, null, a list, an
// integer beyond int or a float beyond float).
PreferenceValues DecodePreferences(std::string_view text);

}  // namespace engine
