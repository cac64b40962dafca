#pragma once

namespace saves {

// Marks the plain data classes a save holds, one object per class. Each class also declares
//   static constexpr std::string_view kSaveName = "LevelSave";  // its member in the document
//   static constexpr auto JsonMembers();                          // engine/json/json_members.h
// and is registered by the module that owns it (saves::RegisterSaveComponent, in its RegisterTypes).
class ISaveComponent {
 public:
  virtual ~ISaveComponent() = default;
};

}  // namespace saves
