#pragma once

#include <optional>

#include "saves/model/save_model.h"

namespace saves {

// What the read pipeline made of one save source.
struct SaveParsingResult {
  std::optional<SaveModel> Model;  // absent: nothing stored, or nothing usable
  bool HasErrors = false;

  bool IsEmpty() const { return !Model.has_value(); }

  static SaveParsingResult Empty() { return {}; }
  static SaveParsingResult Corrupted() { return {std::nullopt, true}; }
};

}  // namespace saves
