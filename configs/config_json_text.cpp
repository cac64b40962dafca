#include "configs/config_json_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/resources/json_position.h"

namespace configs {
namespace {

// An object's members by name while it is built: open addressing over their places, with each
// name's hash kept, so a member costs no allocation of its own and growing reads no names.
class MemberPlaces {
 public:
  // The place among `members` of the member named `name`, or, when there is none, `next`, which
  // becomes its place; and whether it was added.
  std::pair<std::size_t, bool> FindOrAdd(const Json::object_t& members, const std::string& name, std::size_t next) {
    if ((count + 1) * 2 > slots.size()) Grow();
    const auto hash = static_cast<std::uint32_t>(std::hash<std::string>{}(name));
    for (std::size_t at = hash & (slots.size() - 1);; at = (at + 1) & (slots.size() - 1)) {
      Slot& slot = slots[at];
      if (slot.place == kEmpty) {
        slot = {hash, static_cast<std::uint32_t>(next)};
        ++count;
        return {next, true};
      }
      if (slot.hash == hash && (members.begin() + static_cast<std::ptrdiff_t>(slot.place))->first == name)
        return {slot.place, false};
    }
  }

 private:
  // Eight bytes, so that a large object's index stays in the caches: config texts are far below
  // 4 Gi members.
  struct Slot {
    std::uint32_t hash;
    std::uint32_t place;
  };
  static constexpr std::uint32_t kEmpty = std::numeric_limits<std::uint32_t>::max();

  void Grow() {
    std::vector<Slot> old = std::move(slots);
    slots.assign(std::max<std::size_t>(8, old.size() * 2), Slot{0, kEmpty});
    for (const Slot& slot : old) {
      if (slot.place == kEmpty) continue;
      std::size_t at = slot.hash & (slots.size() - 1);
      while (slots[at].place != kEmpty) at = (at + 1) & (slots.size() - 1);
      slots[at] = slot;
    }
  }

  std::vector<Slot> slots;  // a power of two, at most half full
  std::size_t count = 0;
};

// nlohmann's SAX events into an ordered DOM. Members go straight to the end of their object's
// list, a per-object index finding a repeated one. While a container is open nothing is added
// to the ones around it, so the pointers to the open ones stay valid.
class OrderedDomBuilder final : public nlohmann::json_sax<Json> {
 public:
  explicit OrderedDomBuilder(std::string_view text) : text(text) {}

  Json Take() { return std::move(root); }

  bool null() override { return Put(nullptr); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(number_integer_t value) override { return Put(value); }
  bool number_unsigned(number_unsigned_t value) override { return Put(value); }
  bool number_float(number_float_t value, const string_t&) override { return Put(value); }
  bool string(string_t& value) override { return Put(std::move(value)); }
  bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))); }

  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool key(string_t& name) override {
    memberName = std::move(name);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    throw std::invalid_argument(engine::DescribeJsonParseError(text, position, error.what()));
  }

 private:
  struct OpenContainer {
    Json* value;
    MemberPlaces places;  // an object's members by name
  };

  Json* Add(Json value) {
    if (open.empty()) {
      root = std::move(value);
      return &root;
    }
    OpenContainer& into = open.back();
    if (into.value->is_array()) {
      auto& elements = into.value->get_ref<Json::array_t&>();
      elements.push_back(std::move(value));
      return &elements.back();
    }
    auto& members = into.value->get_ref<Json::object_t&>();
    const auto [place, added] = into.places.FindOrAdd(members, memberName, members.size());
    // ordered_map's own operator[] takes a key: reach the place through the list.
    if (!added) return &((members.begin() + static_cast<std::ptrdiff_t>(place))->second = std::move(value));
    members.emplace_back(std::move(memberName), std::move(value));  // the list's own, without a scan
    return &members.back().second;
  }

  template <class T>
  bool Put(T&& value) {
    Add(Json(std::forward<T>(value)));
    return true;
  }
  bool Open(Json container) {
    if (open.size() == kMaxConfigJsonDepth)
      throw std::invalid_argument(fmt::format("it nests deeper than {} levels", kMaxConfigJsonDepth));
    open.push_back({Add(std::move(container)), {}});
    return true;
  }
  bool Close() {
    open.pop_back();
    return true;
  }
  std::string_view text;
  Json root;
  std::vector<OpenContainer> open;
  std::string memberName;
};

}  // namespace

Json ParseConfigJsonText(std::string_view text) {
  OrderedDomBuilder builder(text);
  Json::sax_parse(text, &builder);
  return builder.Take();
}

}  // namespace configs
