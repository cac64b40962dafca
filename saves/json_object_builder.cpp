#include "saves/json_object_builder.h"

#include <utility>

namespace saves {
namespace {

// Objects this small are searched by a scan: most save objects are, and a scan costs less than
// hashing their names.
constexpr std::size_t kScannedMembers = 8;

}  // namespace

void JsonObjectBuilder::Add(std::string name, nlohmann::ordered_json value) {
  if (members.size() < kScannedMembers) {
    for (auto& member : members)
      if (member.first == name) {
        member.second = std::move(value);
        return;
      }
  } else {
    if (positions.empty())
      for (std::size_t i = 0; i < members.size(); ++i) positions.emplace(members.begin()[i].first, i);
    const auto [position, added] = positions.try_emplace(name, members.size());
    if (!added) {
      members.begin()[position->second].second = std::move(value);
      return;
    }
  }
  members.emplace_back(std::move(name), std::move(value));
}

nlohmann::ordered_json JsonObjectBuilder::Build() && { return nlohmann::ordered_json(std::move(members)); }

}  // namespace saves
