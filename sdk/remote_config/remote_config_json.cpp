/*
 * Converts between JSON text and an ordered list of texts without building a tree of the whole
 * document. Parser events drive TextsReader, where `depth` and `inValues` decide whether a member
 * goes to the texts, to the scalars beside them, or is refused by an exception; Take then hands
 * over the result. Writing lays out the object by hand and leaves only the quoting of each string
 * to nlohmann, whose plain objects would sort the keys.
 */
#include "sdk/remote_config/remote_config_json.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/resources/json_position.h"
#include "sdk/remote_config/indexed_texts.h"

namespace sdk {
namespace {

using Json = nlohmann::json;

// Each key and each accepted value counts as one token, so the flag is first looked at after 2048
// members; a shorter document is read to its end even when the flag is set.
constexpr unsigned kTokensBetweenAbandonChecks = 4096;

// nlohmann's SAX events for a TextsDocument. Every refusal throws, so a return of false (which
// would stop the parser silently) never happens.
class TextsReader final : public nlohmann::json_sax<Json> {
 public:
  // The views and the flag are kept, not copied, so they must outlive the reader; `text` is needed
  // again to place a parse error.
  TextsReader(std::string_view text, std::string_view valuesMember, const std::atomic<bool>& abandon)
      : text(text), valuesMember(valuesMember), abandon(abandon) {}

  void Reserve(std::size_t members) { values.Reserve(members); }
  // Moves the contents out, so it is called once, after the parse.
  TextsDocument Take() {
    document.values = std::move(values).TakeEntries();
    return std::move(document);
  }

  bool null() override { return Scalar(nullptr); }
  bool boolean(bool value) override { return Scalar(value); }
  bool number_integer(number_integer_t value) override { return Scalar(value); }
  bool number_unsigned(number_unsigned_t value) override { return Scalar(value); }
  bool number_float(number_float_t value, const string_t&) override { return Scalar(value); }
  bool binary(binary_t&) override { return Refuse("binary"); }
  bool string(string_t& value) override {
    if (!inValues) return Scalar(std::move(value));
    Tick();
    values.Set(std::move(memberName), std::move(value));
    return true;
  }

  bool start_object(std::size_t) override {
    ++depth;
    if (depth == 1) {
      // With no member name the top object holds the texts itself; otherwise its members are
      // scalars until the named one opens.
      inValues = document.valuesFound = valuesMember.empty();
      return true;
    }
    // In {"url": "x", "values": {"a": "b"}} the second brace arrives at depth 2 with `memberName`
    // equal to "values" and is let in. A second "values" object is refused, as is an object inside
    // the texts.
    if (depth == 2 && !inValues && memberName == valuesMember && !document.valuesFound) {
      inValues = document.valuesFound = true;
      return true;
    }
    return Refuse("object");
  }
  bool end_object() override {
    // Tested before `depth` falls, so the closing brace is compared with the level at which the
    // texts opened: 1 when they are the whole document, 2 when they are a member.
    if (inValues && depth == (valuesMember.empty() ? 1 : 2)) inValues = false;
    --depth;
    return true;
  }
  bool key(string_t& name) override {
    Tick();
    memberName = std::move(name);
    return true;
  }
  bool start_array(std::size_t) override { return Refuse("array"); }
  bool end_array() override { return true; }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    throw std::invalid_argument(engine::DescribeJsonParseError(text, position, error.what()));
  }

 private:
  template <class T>
  bool Scalar(T&& value) {
    // Built before the test so that a refusal can name the JSON type.
    Json json(std::forward<T>(value));
    // Depth 0 is a bare value such as 5 with no object around it; inside the texts, only strings
    // are allowed, and they do not come this way.
    if (depth != 1 || inValues) return Refuse(json.type_name());
    Tick();
    document.scalars.emplace_back(std::move(memberName), std::move(json));
    return true;
  }

  // A value of this kind cannot be here: at the top, or as a member.
  bool Refuse(const char* kind) {
    if (depth == 0) throw std::invalid_argument(fmt::format("it is a JSON {}, not an object", kind));
    throw std::invalid_argument(fmt::format("member \"{}\" is not a text but a JSON {}", memberName, kind));
  }

  void Tick() {
    // Relaxed order is enough, since no other data is read on the strength of the flag.
    if (++tokens % kTokensBetweenAbandonChecks == 0 && abandon.load(std::memory_order_relaxed))
      throw JsonReadAbandoned();
  }

  std::string_view text;
  std::string_view valuesMember;
  const std::atomic<bool>& abandon;
  TextsDocument document;
  IndexedTexts values;  // becomes document.values
  std::string memberName;  // the member being read
  int depth = 0;
  bool inValues = false;
  unsigned tokens = 0;
};

}  // namespace

TextsDocument ReadTextsDocument(std::string_view text, std::string_view valuesMember, const std::atomic<bool>& abandon) {
  TextsReader reader(text, valuesMember, abandon);
  // A member takes four quotes at least: room for that many up front spares the index its
  // rehashing.
  reader.Reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '"')) / 4);
  // The result is not examined because failures leave as exceptions.
  Json::sax_parse(text, &reader);
  return reader.Take();
}

// `indent` is the column of the closing brace, and members stand two further in: the cache passes
// 2, so they start after four spaces. The opening brace goes wherever `out` ends.
void AppendValuesJson(std::string& out, const RemoteConfigValues& values, std::size_t indent) {
  if (values.empty()) {
    out += "{}";
    return;
  }
  const std::string memberIndent(indent + 2, ' ');
  out += '{';
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The separator goes before each member, so no comma trails the last one.
    out += i == 0 ? "\n" : ",\n";
    out += memberIndent;
    out += Json(values[i].first).dump();
    out += ": ";
    out += Json(values[i].second).dump();
  }
  out += '\n';
  out.append(indent, ' ');
  out += '}';
}

}  // namespace sdk
