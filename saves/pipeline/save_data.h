#pragma once

#include <optional>
#include <utility>

#include "saves/model/save_model.h"
#include "saves/pipeline/save_parsing_result.h"

namespace saves {

// A save handed to the apply step, with where it came from.
class SaveData {
 public:
  explicit SaveData(SaveModel model) : Result(std::move(model)) {}
  explicit SaveData(SaveParsingResult parsed) : Result(std::move(parsed.Model)), HasErrors(parsed.HasErrors) {}
  virtual ~SaveData() = default;

  virtual bool IsLocalSave() const { return false; }
  virtual bool IsInitial() const { return false; }
  bool IsEmpty() const { return !Result || Result->Components.empty(); }

  std::optional<SaveModel> Result;
  bool HasErrors = false;

 protected:
  SaveData() = default;
};

class LocalSaveData : public SaveData {
 public:
  using SaveData::SaveData;
  bool IsLocalSave() const override { return true; }
};

class RemoteSaveData : public SaveData {
 public:
  using SaveData::SaveData;
};

// No save at all: every owner starts from its initial state.
class InitialSaveData : public SaveData {
 public:
  InitialSaveData() = default;
  bool IsInitial() const override { return true; }
};

}  // namespace saves
