/*
 * Turns the events of nlohmann's SAX parser into an ordered_json tree. An opening bracket pushes a
 * Frame, and each scalar or finished container goes through Place into the innermost frame, or
 * becomes the result when no frame is open. Limits are checked before a value is stored or a frame
 * pushed.
 */
#include "engine/json/ordered_json_reader.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/json_object_builder.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Builds the tree from the parser's events; an open object or array is a frame on the stack.
class TreeBuilder {
 public:
  explicit TreeBuilder(const OrderedJsonLimits& limits) : limits(limits) {}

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
    // Waits in the frame until the value is complete; a nested object keeps its names in a frame
    // of its own.
    open.back().name = std::move(name);
    return true;
  }
  bool end_object() { return Close(std::move(open.back().members).Build()); }
  bool end_array() { return Close(std::move(open.back().elements)); }

  // A template because nlohmann reports syntax errors and out-of-range numbers with different
  // exception types.
  template <class Exception>
  bool parse_error(std::size_t bytesRead, const std::string&, const Exception& error) {
    limits.notJson(bytesRead, error.what());
    return false;
  }

 private:
  struct Frame {
    bool array = false;
    Json elements = Json::array();
    JsonObjectBuilder members;
    std::string name;  // of the member being read
  };

  bool Open(bool array) {
    // Checked before the push: with a limit of 2, "[[[" is refused at the third bracket.
    if (open.size() == limits.maxOpenContainers) limits.tooDeep();
    Count();
    open.emplace_back().array = array;
    return true;
  }

  // The top value is not counted.
  void Count() {
    // A container is counted before its own frame is pushed, so "[1,[2]]" counts three: 1, the
    // inner array and 2.
    if (!open.empty() && ++values > limits.maxValues) limits.tooManyValues();
  }

  bool Close(Json value) {
    // Popped first so that Place sees the enclosing container; `value` is a parameter of its own
    // and outlives the frame.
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

  const OrderedJsonLimits& limits;
  std::vector<Frame> open;
  Json top;
  std::size_t values = 0;
};

}  // namespace

Json ReadOrderedJson(std::string_view text, const OrderedJsonLimits& limits) {
  TreeBuilder builder(limits);
  // The returned flag is not needed, as notJson must throw on bad text.
  Json::sax_parse(text.begin(), text.end(), &builder);
  return builder.Take();
}

}  // namespace engine
