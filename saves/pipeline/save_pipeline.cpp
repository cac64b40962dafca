/*
 * Turns stored bytes into a model by unpacking, converting and parsing them in that order. Both
 * public reads go through ReadAndParse, which reports a failed read or parse as a Corrupted result
 * instead of letting the exception out. The local read makes a second pass, over the backup, when
 * the first gives no model.
 */
#include "saves/pipeline/save_pipeline.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/di/type_key.h"
#include "engine/log/log.h"
#include "saves/format/save_limits.h"
#include "saves/pipeline/save_json_text.h"

namespace saves {
namespace {

std::string ClassName(const ISaveIoReader& reader) { return di::ShortName(di::DemangledName(typeid(reader))); }

std::string Describe(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace

engine::Task<SaveParsingResult> SavePipeline::GetSaveModelAsync(ISaveIoReader& reader, std::string cid) {
  co_return co_await ReadAndParse(reader.Read(cid), ClassName(reader));
}

engine::Task<SaveParsingResult> SavePipeline::GetLocalSaveModelAsync(LocalSaveWorker& worker, std::string fileName) {
  SaveParsingResult file = co_await ReadAndParse(worker.Read({}), ClassName(worker));
  if (!file.IsEmpty()) co_return file;
  // Zero bytes read yield Empty without HasErrors, so HasFile is needed to tell a file that is
  // there from a missing one.
  if (file.HasErrors || worker.HasFile()) worker.MarkFileUnusable();
  SaveParsingResult backup = co_await ReadAndParse(worker.ReadBackup(), ClassName(worker));
  // The file's own result is returned here, so a corrupted file stays Corrupted even when there is
  // simply no backup.
  if (backup.IsEmpty()) co_return file;
  engine::Log::Warning("Save file {0} is unusable, using its backup {1}", fileName, fileName + ".bak");
  co_return backup;
}

std::string SavePipeline::ToJson(const SaveModel& model) const { return ToJsonText(parser->ToJson(model)); }

engine::Task<SaveParsingResult> SavePipeline::ReadAndParse(engine::Task<StoredBytes> reading, std::string source) {
  std::exception_ptr failure;
  try {
    const StoredBytes bytes = co_await std::move(reading);
    if (!bytes || bytes->empty()) co_return SaveParsingResult::Empty();
    // Checked before unpacking, so oversized input is never unpacked; the throw lands in the catch
    // below and ends as Corrupted.
    if (bytes->size() > kMaxSaveBytes) throw SaveLimitError::TooBig(bytes->size());
    co_return Parse(*bytes);
  } catch (...) {
    failure = std::current_exception();
  }
  engine::Log::Error("Error while processing save by {0}: {1}", source, Describe(failure));
  co_return SaveParsingResult::Corrupted();
}

SaveParsingResult SavePipeline::Parse(const std::vector<std::uint8_t>& bytes) const {
  return {parser->FromJson(converter->ConvertToLatest(packer->Unpack(bytes))), false};
}

}  // namespace saves
