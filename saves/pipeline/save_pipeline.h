#pragma once

#include <string>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/di/injectable.h"
#include "engine/loop/task.h"
#include "saves/format/save_packer.h"
#include "saves/io/local_save_worker.h"
#include "saves/io/save_io.h"
#include "saves/model/save_parser.h"
#include "saves/pipeline/save_converter.h"
#include "saves/pipeline/save_parsing_result.h"

namespace saves {

// Reads one save source into a model: bytes, unpacked, converted to this build's version, parsed.
class SavePipeline : public di::Injectable {
 public:
  // Nothing stored: Empty. Bytes that fail anywhere on the way: the error "Error while
  // processing save by {0}: {1}" (the reader's class, the failure) and Corrupted. `cid` is the
  // reader's key.
  engine::Task<SaveParsingResult> GetSaveModelAsync(ISaveIoReader& reader, std::string cid);
  // The local file, or, when the file is missing or unusable, the previous save its last commit
  // kept beside it: a crash between a commit's two moves leaves only that one, and a damaged file
  // must not cost the player the progress still in the backup. Taking the backup logs the
  // warning "Save file {0} is unusable, using its backup {1}" with `fileName`. A file that is
  // there but unusable is marked so on the worker, whose commits then keep the backup.
  engine::Task<SaveParsingResult> GetLocalSaveModelAsync(LocalSaveWorker& worker, std::string fileName);
  // The model as indented JSON text.
  std::string ToJson(const SaveModel& model) const;

 private:
  using StoredBytes = std::optional<std::vector<std::uint8_t>>;
  engine::Task<SaveParsingResult> ReadAndParse(engine::Task<StoredBytes> reading, std::string source);
  SaveParsingResult Parse(const std::vector<std::uint8_t>& bytes) const;

  di::Inject<ISavePacker> packer{this};
  di::Inject<ISaveConverter> converter{this};
  di::Inject<ISaveParser> parser{this};
};

}  // namespace saves
