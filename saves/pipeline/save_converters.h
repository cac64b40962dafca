#pragma once

#include <cstdint>

#include "saves/pipeline/save_converter.h"

namespace saves {

// Saves older than `minVersionNotToDrop` are emptied, header included: the game starts afresh.
class DropOlderSavesConverter : public IncrementalSaveConverter {
 public:
  explicit DropOlderSavesConverter(std::int32_t minVersionNotToDrop) : minVersionNotToDrop(minVersionNotToDrop) {}
  bool CanConvertFromVersion(std::int32_t version) const override { return version < minVersionNotToDrop; }
  std::int32_t GoalVersion() const override { return minVersionNotToDrop; }

 protected:
  void ConvertInternal(nlohmann::ordered_json& json) const override { json = nlohmann::ordered_json::object(); }

 private:
  std::int32_t minVersionNotToDrop;
};

// A version step that only added content: the document stays, only its version moves.
class NewContentSaveConverter : public IncrementalSaveConverter {
 public:
  NewContentSaveConverter(std::int32_t from, std::int32_t to) : from(from), to(to) {}
  bool CanConvertFromVersion(std::int32_t version) const override { return version == from; }
  std::int32_t GoalVersion() const override { return to; }

 protected:
  void ConvertInternal(nlohmann::ordered_json&) const override {}

 private:
  std::int32_t from;
  std::int32_t to;
};

// A save from a newer build keeps only its header: its components may not read here.
class SaveFromNewVersionConverter : public IncrementalSaveConverter {
 public:
  bool CanConvertFromVersion(std::int32_t version) const override;
  std::int32_t GoalVersion() const override;

 protected:
  void ConvertInternal(nlohmann::ordered_json& json) const override;
};

}  // namespace saves
