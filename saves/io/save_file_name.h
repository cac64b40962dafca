#pragma once

namespace saves {

// The save file in the data folder; each commit keeps the previous save as kSaveFileName + ".bak".
inline constexpr const char* kSaveFileName = "save.dat";

}  // namespace saves
