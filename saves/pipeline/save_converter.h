#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace saves {

// One step of bringing an older (or newer) save document to the version this build reads.
class IncrementalSaveConverter {
 public:
  virtual ~IncrementalSaveConverter() = default;

  virtual bool CanConvertFromVersion(std::int32_t version) const = 0;
  virtual std::int32_t GoalVersion() const = 0;

  // False for a document without "header"; throws SaveReadError for a header without a
  // readable "serializationVersion".
  bool CanConvert(const nlohmann::ordered_json& json) const;
  // Stamps the goal version into the header (as decimal text), then changes the document.
  void Convert(nlohmann::ordered_json& json) const;

 protected:
  virtual void ConvertInternal(nlohmann::ordered_json& json) const = 0;
};

class ISaveConverter {
 public:
  virtual ~ISaveConverter() = default;
  virtual void AddConverter(std::shared_ptr<IncrementalSaveConverter> converter) = 0;
  virtual std::optional<nlohmann::ordered_json> ConvertToLatest(std::optional<nlohmann::ordered_json> json) const = 0;
};

// Runs every converter that applies, by goal version (equal goals in the order added), each on
// the document the previous ones left; logs "Using <color=yellow>{0}</color> to convert save
// into <color=green>{1}</color> version" for each one used.
class SaveConverter : public ISaveConverter {
 public:
  void AddConverter(std::shared_ptr<IncrementalSaveConverter> converter) override;
  std::optional<nlohmann::ordered_json> ConvertToLatest(std::optional<nlohmann::ordered_json> json) const override;

 private:
  std::vector<std::shared_ptr<IncrementalSaveConverter>> converters;  // in the order added
};

}  // namespace saves
