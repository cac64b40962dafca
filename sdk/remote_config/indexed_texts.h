#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "sdk/remote_config/remote_config_values.h"

namespace sdk {

// Texts by key in first-insertion order, found through an index in constant time: writing a
// known key replaces its text and keeps its place.
class IndexedTexts {
 public:
  IndexedTexts() = default;
  // `values` as Set would leave them, one after the other.
  explicit IndexedTexts(RemoteConfigValues values) {
    Reserve(values.size());
    for (auto& [key, value] : values) Set(std::move(key), std::move(value));
  }

  void Reserve(std::size_t keys) {
    entries.reserve(keys);
    index.reserve(keys);
  }
  void Set(std::string key, std::string value) {
    const auto [found, added] = index.try_emplace(key, entries.size());
    if (added)
      entries.emplace_back(std::move(key), std::move(value));
    else
      entries[found->second].second = std::move(value);
  }
  // The key's place in Entries(), or nullptr when it has none.
  const std::size_t* PlaceOf(std::string_view key) const {
    const auto found = index.find(key);
    return found == index.end() ? nullptr : &found->second;
  }
  const std::string* Find(std::string_view key) const {
    const std::size_t* place = PlaceOf(key);
    return place ? &entries[*place].second : nullptr;
  }
  const RemoteConfigValues& Entries() const { return entries; }
  RemoteConfigValues TakeEntries() && { return std::move(entries); }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  RemoteConfigValues entries;
  std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> index;
};

}  // namespace sdk
