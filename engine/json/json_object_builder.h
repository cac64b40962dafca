#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Makes a JSON object from members read in document order, in time linear in their number. A
// repeated name keeps its first place and takes the last value, as assigning each member in
// turn would; but ordered_json finds a name by scanning the members, so that is quadratic.
// Fewer than 2^32 members.
class JsonObjectBuilder {
 public:
  void Add(std::string name, nlohmann::ordered_json value);
  nlohmann::ordered_json Build() &&;

 private:
  std::size_t Find(std::string_view name) const;  // the member's position, or members.size()
  void Index(std::size_t position);
  void Reindex();

  // Movable pairs while building: ordered_json's own keys are const, so each growth would copy them.
  std::vector<std::pair<std::string, nlohmann::ordered_json>> members;
  // A hash index over the members once a scan would be slow: open addressing, linear probing,
  // each slot a position + 1 (0: empty), at most half full.
  std::vector<std::uint32_t> slots;
};

}  // namespace engine
