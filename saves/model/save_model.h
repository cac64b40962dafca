#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "saves/model/save_component.h"
#include "saves/model/save_meta.h"
#include "saves/model/serialization_header.h"

namespace saves {

// The save in memory: its header and one object per save component, in document order.
struct SaveModel {
  SerializationHeader Header;
  std::vector<std::shared_ptr<ISaveComponent>> Components;
  std::shared_ptr<const SaveMeta> Meta = nullptr;  // none in this game: the file does not store it

  // The first component of class T; std::out_of_range when the save holds none.
  template <class T>
  T& Get() const {
    for (const auto& component : Components)
      if (auto* found = dynamic_cast<T*>(component.get())) return *found;
    throw std::out_of_range("The save has no \"" + std::string(T::kSaveName) + "\" component");
  }

  SaveTime TimeStamp() const { return Header.SaveTimestamp; }
  // Written by a build whose serialization version is newer than this one's.
  bool CameFromNewBuild() const { return Header.Version > Serialization::CurrentVersion(); }
};

}  // namespace saves
