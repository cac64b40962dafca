#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace saves {

// Makes a JSON object from members read in document order, in time linear in their number. A
// repeated name keeps its first place and takes the last value, as assigning each member in
// turn would; but ordered_json finds a name by scanning the members, so that is quadratic.
class JsonObjectBuilder {
 public:
  void Add(std::string name, nlohmann::ordered_json value);
  nlohmann::ordered_json Build() &&;

 private:
  nlohmann::ordered_json::object_t members;
  std::unordered_map<std::string, std::size_t> positions;  // by name, once a scan would be slow
};

}  // namespace saves
