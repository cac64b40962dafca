#include "saves/json_text_decoder.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "saves/json_object_builder.h"
#include "saves/save_limits.h"

namespace saves {
namespace {

using Json = nlohmann::ordered_json;

// Builds the tree from the parser's events; an open object or array is a frame on the stack.
class TreeBuilder {
 public:
  Json Take() { return std::move(top); }

  bool null() { return Value(nullptr); }
  bool boolean(bool value) { return Value(value); }
  bool number_integer(Json::number_integer_t value) { return Value(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Value(value); }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Value(value); }
  bool string(Json::string_t& value) { return Value(std::move(value)); }
  bool binary(Json::binary_t& value) { return Value(Json::binary(std::move(value))); }
  bool start_object(std::size_t) { return Open(false); }
  bool start_array(std::size_t) { return Open(true); }
  bool key(Json::string_t& name) {
    open.back().name = std::move(name);
    return true;
  }
  bool end_object() { return Close(std::move(open.back().members).Build()); }
  bool end_array() { return Close(std::move(open.back().elements)); }

  // The parser's message ends by quoting what it read last, which in a hostile file may be most
  // of the file, and not UTF-8: the log gets the message without it.
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& error) {
    const std::string message = error.what();
    throw std::runtime_error(message.substr(0, message.find("; last read")));
  }

 private:
  struct Frame {
    bool array = false;
    Json elements = Json::array();
    JsonObjectBuilder members;
    std::string name;  // of the member being read
  };

  // The top value is at depth 0 and is not counted, as in DecodeBson.
  bool Open(bool array) {
    if (open.size() > std::size_t(kMaxSaveDepth))
      throw SaveLimitError::TooDeep();
    Count();
    open.emplace_back().array = array;
    return true;
  }

  void Count() {
    if (!open.empty() && ++values > kMaxSaveValues)
      throw SaveLimitError::TooManyValues();
  }

  bool Close(Json value) {
    open.pop_back();
    return Place(std::move(value));
  }

  bool Value(Json value) {
    Count();
    return Place(std::move(value));
  }

  bool Place(Json value) {
    if (open.empty()) {
      top = std::move(value);
    } else if (open.back().array) {
      open.back().elements.push_back(std::move(value));
    } else {
      open.back().members.Add(std::move(open.back().name), std::move(value));
    }
    return true;
  }

  std::vector<Frame> open;
  Json top;
  std::size_t values = 0;
};

}  // namespace

Json DecodeJsonText(std::string_view text) {
  TreeBuilder builder;
  Json::sax_parse(text.begin(), text.end(), &builder);
  return builder.Take();
}

}  // namespace saves
