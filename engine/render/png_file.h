#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Writes `rgba` (8 bits a channel, top row first, widthPx * heightPx * 4 bytes) as a PNG file.
// Returns false with `whyNot` set (the path and the reason) when the sizes do not fit the data or
// the file cannot be written; a file left half-written is removed.
bool WritePng(const std::filesystem::path& path, int widthPx, int heightPx, std::span<const std::uint8_t> rgba,
              std::string& whyNot);

}  // namespace engine
