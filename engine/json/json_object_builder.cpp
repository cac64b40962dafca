/*
 * Gathers members in a vector in first-seen order and moves them into an ordered_json at the end.
 * Add looks each name up through Find, which scans while `slots` is empty and probes the hash
 * table after that. Members are not removed or reordered before Build, so a position stored in a
 * slot stays right until Reindex rebuilds the table.
 */
#include "engine/json/json_object_builder.h"

#include <bit>
#include <functional>

namespace engine {
namespace {

// Objects this small are searched by a scan: most save objects are, and a scan costs less than
// hashing their names.
constexpr std::size_t kScannedMembers = 8;

}  // namespace

void JsonObjectBuilder::Add(std::string name, nlohmann::ordered_json value) {
  if (const std::size_t position = Find(name); position != members.size()) {
    members[position].second = std::move(value);
    return;
  }
  members.emplace_back(std::move(name), std::move(value));
  if (members.size() <= kScannedMembers) return;
  // The ninth member makes the first table: 18 > 0, so Reindex takes bit_ceil(36) = 64 slots. The
  // 33rd makes the next, 66 > 64, with 256.
  if (2 * members.size() > slots.size())
    Reindex();
  else
    Index(members.size() - 1);
}

nlohmann::ordered_json JsonObjectBuilder::Build() && {
  nlohmann::ordered_json::object_t object;
  object.reserve(members.size());
  // Appending without a lookup is enough, because Add has already kept the names unique.
  for (auto& [name, value] : members) object.emplace_back(std::move(name), std::move(value));
  return nlohmann::ordered_json(std::move(object));
}

std::size_t JsonObjectBuilder::Find(std::string_view name) const {
  if (slots.empty()) {
    for (std::size_t i = 0; i < members.size(); ++i)
      if (members[i].first == name) return i;
    return members.size();
  }
  const std::size_t mask = slots.size() - 1;
  // An empty slot proves the name absent and always turns up, since at least half of them are
  // empty.
  for (std::size_t slot = std::hash<std::string_view>{}(name) & mask; slots[slot] != 0; slot = (slot + 1) & mask)
    if (members[slots[slot] - 1].first == name) return slots[slot] - 1;
  return members.size();
}

void JsonObjectBuilder::Index(std::size_t position) {
  const std::size_t mask = slots.size() - 1;
  std::size_t slot = std::hash<std::string_view>{}(members[position].first) & mask;
  while (slots[slot] != 0) slot = (slot + 1) & mask;
  slots[slot] = std::uint32_t(position + 1);
}

void JsonObjectBuilder::Reindex() {
  slots.assign(std::bit_ceil(4 * members.size()), 0);  // a power of two, for the masks
  for (std::size_t position = 0; position < members.size(); ++position) Index(position);
}

}  // namespace engine
