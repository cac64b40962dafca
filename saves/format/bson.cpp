/*
 * Turns ordered JSON trees into BSON bytes and back. Writer appends to one buffer, recursing
 * through Document and Element, and fills in each document's length once its end is known. Reader
 * walks the input with one offset, recursing through Document and Value, while its `end` narrows
 * to the document being read so that no read crosses that document's bounds. Both signal bad data
 * by exceptions.
 */
#include "saves/format/bson.h"

#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/json/json_object_builder.h"
#include "saves/format/save_limits.h"

namespace saves {
namespace {

using Json = nlohmann::ordered_json;

// Element type bytes.
enum : std::uint8_t {
  kDouble = 0x01,
  kString = 0x02,
  kDocument = 0x03,
  kArray = 0x04,
  kBoolean = 0x08,
  kDateTime = 0x09,
  kNull = 0x0A,
  kInt32 = 0x10,
  kInt64 = 0x12,
};

constexpr std::string_view kDateMember = "$date";

// The unsigned integer holding a fixed-size value's little-endian bytes (int32, int64, double).
template <class T>
using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

// `from`'s bytes as a `To`: std::bit_cast, which not every standard library we build with has.
template <class To, class From>
To BitCopy(const From& from) {
  // With unequal sizes the memcpy would run past the smaller object.
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

bool IsDateTime(const Json& value) {
  if (!value.is_object() || value.size() != 1) return false;
  const auto member = value.find(kDateMember);
  if (member == value.end()) return false;
  // is_number_integer is true for unsigned numbers too, hence the range test: the date-time
  // payload is a signed 64-bit value. A larger number makes this an ordinary document, whose
  // member Element then refuses.
  return member->is_number_integer() &&
         (!member->is_number_unsigned() ||
          member->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max()));
}

class Writer {
 public:
  std::vector<std::uint8_t> bytes;

  void Document(const Json& value) {
    const std::size_t start = Begin();
    if (value.is_array()) {
      std::size_t index = 0;
      // BSON arrays are documents whose member names are the indexes "0", "1" and so on.
      for (const Json& element : value) Element(std::to_string(index++), element);
    } else {
      for (const auto& [name, element] : value.items()) Element(name, element);
    }
    End(start);
  }

 private:
  std::size_t Begin() {
    const std::size_t start = bytes.size();
    Fixed<std::uint32_t>(0);  // the length, known at End
    return start;
  }

  // The length counts its own four bytes and the closing zero, so an empty document is 4 + 1 = 5
  // bytes: 05 00 00 00 00.
  void End(std::size_t start) {
    bytes.push_back(0);
    const auto length = static_cast<std::uint32_t>(bytes.size() - start);
    for (int i = 0; i < 4; ++i) bytes[start + i] = static_cast<std::uint8_t>(length >> (8 * i));
  }

  template <class T>
  void Fixed(T value) {
    const auto bits = BitCopy<Bits<T>>(value);
    // Shifting from the low byte up gives little-endian output on any host: the int32 258 becomes
    // 02 01 00 00.
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }

  void Name(std::uint8_t type, std::string_view name) {
    // Names are stored without a length, so a NUL inside one would end it early and the rest would
    // be read as its value.
    if (name.find('\0') != std::string_view::npos) throw BsonError("BSON: a member name contains a NUL");
    bytes.push_back(type);
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(0);
  }

  void Element(std::string_view name, const Json& value) {
    // Must come before the switch, where a date-time would be written as an embedded document.
    if (IsDateTime(value)) {
      Name(kDateTime, name);
      Fixed(value.begin()->get<std::int64_t>());
      return;
    }
    switch (value.type()) {
      case Json::value_t::object:
        Name(kDocument, name);
        Document(value);
        break;
      case Json::value_t::array:
        Name(kArray, name);
        Document(value);
        break;
      case Json::value_t::string: {
        const auto& text = value.get_ref<const std::string&>();
        Name(kString, name);
        // The length counts the terminator: "abc" is stored with 4. A NUL inside the text is
        // therefore kept, unlike in a name.
        Fixed(static_cast<std::int32_t>(text.size() + 1));
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
        break;
      }
      case Json::value_t::boolean:
        Name(kBoolean, name);
        bytes.push_back(value.get<bool>() ? 1 : 0);
        break;
      case Json::value_t::null:
        Name(kNull, name);
        break;
      case Json::value_t::number_float:
        Name(kDouble, name);
        Fixed(value.get<double>());
        break;
      case Json::value_t::number_unsigned:
        // Refused before falling through, since the conversion to int64 would turn the number
        // negative.
        if (value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
          throw BsonError(fmt::format("BSON: member \"{0}\" is above the int64 range", name));
        }
        [[fallthrough]];
      case Json::value_t::number_integer: {
        const auto number = value.get<std::int64_t>();
        // 2147483647 still goes out as int32; 2147483648 takes int64.
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
          Name(kInt32, name);
          Fixed(static_cast<std::int32_t>(number));
        } else {
          Name(kInt64, name);
          Fixed(number);
        }
        break;
      }
      default:
        throw BsonError(fmt::format("BSON: member \"{0}\" has no BSON form", name));
    }
  }
};

// Keeps offset <= end <= bytes.size() throughout; the bounds checks below rely on it. An instance
// reads one input, and after an exception its state is not restored.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes(bytes), end(bytes.size()) {}

  Json Top() {
    Json document = Document(false, 0);
    if (offset != bytes.size()) Fail("bytes after the document");
    return document;
  }

 private:
  std::span<const std::uint8_t> bytes;
  std::size_t offset = 0;
  std::size_t end;  // where the innermost open document ends
  std::size_t values = 0;  // members and elements read so far, at every level

  [[noreturn]] void Fail(std::string_view what) const {
    throw BsonError(fmt::format("BSON: {0} at offset {1}", what, offset));
  }

  std::span<const std::uint8_t> Take(std::size_t count) {
    // Subtracting cannot wrap, because offset never passes end, while offset + count could
    // overflow.
    if (count > end - offset) Fail("data ends before its length");
    const auto taken = bytes.subspan(offset, count);
    offset += count;
    return taken;
  }

  template <class T>
  T Fixed() {
    Bits<T> bits = 0;
    const auto taken = Take(sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i) bits |= Bits<T>(taken[i]) << (8 * i);
    return BitCopy<T>(bits);
  }

  std::string CString() {
    // The search stops at the innermost document's end, so a name without a terminator cannot
    // borrow a zero byte from the document around it.
    const auto rest = bytes.subspan(offset, end - offset);
    const auto* terminator = static_cast<const std::uint8_t*>(std::memchr(rest.data(), 0, rest.size()));
    if (terminator == nullptr) Fail("member name without its terminator");
    std::string text(reinterpret_cast<const char*>(rest.data()), terminator - rest.data());
    offset += text.size() + 1;
    return text;
  }

  Json Document(bool array, int depth) {
    // Bounds the recursion, so deeply nested input cannot exhaust the stack. The top document has
    // depth 0, so kMaxSaveDepth levels below it are accepted.
    if (depth > kMaxSaveDepth) throw SaveLimitError::TooDeep();
    const std::size_t start = offset;
    const auto length = Fixed<std::int32_t>();
    // Five bytes is the smallest document. Testing for that first also rejects negative lengths
    // before the cast would make them huge. The length is measured from start because it includes
    // its own four bytes, and it must fit in the enclosing document.
    if (length < 5 || std::size_t(length) > end - start) Fail("document length that does not fit");
    const std::size_t outer = end;
    end = start + std::size_t(length);
    Json elements = Json::array();
    engine::JsonObjectBuilder members;
    for (;;) {
      const std::uint8_t type = Take(1)[0];
      if (type == 0) break;
      // Counts over the whole input, not per document, and stops before the value is read.
      if (++values > kMaxSaveValues)
        throw SaveLimitError::TooManyValues();
      std::string name = CString();
      Json value = Value(type, depth);
      // An array's element names are read but not checked: elements keep the order they are stored
      // in.
      if (array) {
        elements.push_back(std::move(value));
      } else {
        members.Add(std::move(name), std::move(value));
      }
    }
    // The loop stops at the first zero type byte, so a document that ends short of its stated
    // length is caught here.
    if (offset != end) Fail("document terminator before its length");
    end = outer;
    return array ? std::move(elements) : std::move(members).Build();
  }

  Json Value(std::uint8_t type, int depth) {
    switch (type) {
      case kDouble:
        return Fixed<double>();
      case kString: {
        const auto length = Fixed<std::int32_t>();
        // The terminator is counted, so the empty string has length 1; a length of 0 would leave
        // taken.back() without a byte to read.
        if (length < 1) Fail("string length that does not fit");
        const auto taken = Take(std::size_t(length));
        if (taken.back() != 0) Fail("string without its terminator");
        return std::string(reinterpret_cast<const char*>(taken.data()), taken.size() - 1);
      }
      case kDocument:
        return Document(false, depth + 1);
      case kArray:
        return Document(true, depth + 1);
      case kBoolean: {
        const std::uint8_t flag = Take(1)[0];
        if (flag > 1) Fail("boolean other than 0 or 1");
        return flag == 1;
      }
      case kDateTime:
        // Rebuilds the one-member object that IsDateTime recognises, so a decoded date-time
        // encodes as one again.
        return Json{{kDateMember, Fixed<std::int64_t>()}};
      case kNull:
        return nullptr;
      case kInt32:
        return Fixed<std::int32_t>();
      case kInt64:
        return Fixed<std::int64_t>();
      default:
        Fail(fmt::format("unknown element type 0x{0:02x}", type));
    }
  }
};

}  // namespace

std::vector<std::uint8_t> EncodeBson(const Json& document) {
  // Writer::Document accepts arrays as well; an array at the top would be read back as an object
  // with members "0", "1" and so on.
  if (!document.is_object()) throw BsonError("BSON: the top of a document must be an object");
  Writer writer;
  writer.Document(document);
  // A member of a local is not moved implicitly on return, so without std::move the buffer would
  // be copied.
  return std::move(writer.bytes);
}

Json DecodeBson(std::span<const std::uint8_t> bytes) { return Reader(bytes).Top(); }

}  // namespace saves
