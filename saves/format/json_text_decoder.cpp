#include "saves/format/json_text_decoder.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/json/ordered_json_reader.h"
#include "saves/format/save_limits.h"

namespace saves {

nlohmann::ordered_json DecodeJsonText(std::string_view text) {
  static const engine::OrderedJsonLimits limits{
      .maxOpenContainers = std::size_t(kMaxSaveDepth) + 1,  // the top one is not a level, as in DecodeBson
      .tooDeep = [] { throw SaveLimitError::TooDeep(); },
      // The parser's message ends by quoting what it read last, which in a hostile file may be
      // most of the file, and not UTF-8: the log gets the message without it.
      .notJson =
          [](std::size_t, const std::string& message) {
            throw std::runtime_error(message.substr(0, message.find("; last read")));
          },
      .maxValues = kMaxSaveValues,
      .tooManyValues = [] { throw SaveLimitError::TooManyValues(); },
  };
  return engine::ReadOrderedJson(text, limits);
}

}  // namespace saves
